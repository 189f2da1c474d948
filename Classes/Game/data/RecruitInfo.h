#pragma once

#include "engine/core/GameClock.h"
#include "engine/core/Stat.h"

#include <array>
#include <string_view>

class SaveReader;
class SaveWriter;
class UserDataManagerBase;

// From Unit on, each is followed by the same slot of the second offer.
enum class RecruitStat { Points, PointLimit, Unit, FreeTries = 4, JewelPrice = 6, Recruited = 8, Count = 10 };

constexpr RecruitStat operator+(RecruitStat first, int offer) {
    return static_cast<RecruitStat>(static_cast<int>(first) + offer);
}

// The two units on offer in this world, and the points that buy a new pair.
class RecruitInfo : public Stat {
public:
    static constexpr std::string_view SAVE_FILE_NAME = "marrowgate2_rec.dat";
    static constexpr int offerCount = 2;
    static constexpr int pointLimit = 3;
    static constexpr int freeTries = 3;
    static constexpr int secondsPerPoint = 10'800;

    explicit RecruitInfo(UserDataManagerBase& user);

    void init();
    bool save();
    // Without a file it draws a first pair of offers, saves and returns false.
    bool load();
    SaveWriter encode() const;

    int points() const { return getInt(RecruitStat::Points); }
    bool canRecruit() const { return points() > 0; }
    // Spends a point on a new pair of offers. The caller saves.
    void doShuffle();
    void procRecruit();
    // Of the moment at which the points will be full again.
    void rescheduleNotification() const;

    // Seconds until the next point.
    std::int64_t getRemainTime() const;
    // Seconds until that offer ends.
    std::int64_t getSlotRemainTime(int offer) const;

    _FILETIME m_refillStamp{};
    std::array<_FILETIME, offerCount> m_offerStamps{};

private:
    void decode(SaveReader& file);
    void drawOffers();

    UserDataManagerBase& m_user;
};
