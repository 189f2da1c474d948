#pragma once

#include "Game/data/RecruitInfo.h"
#include "Game/lobby/LobbyScreen.h"
#include "Game/lobby/RowList.h"
#include "engine/core/WeakPtr.h"

#include <optional>
#include <string>

class PlacedRow;
class PlayerInfo;

enum class RecruitView { None = -1, Offers, Result };

// The recruiting office: two units on offer, to be persuaded or bought. Its state is a RecruitView.
// The sources are in recruit/, one for each group below.
class LobbyRecruit : public LobbyScreen {
public:
    // The screen (Screen.cpp)

    void init() override;
    void initRecruitInfo();
    void setState(StateId view) override;
    void setScroll();
    void drawMain(bool active) override;
    void doButtonClose();

    // Trying, buying and drawing anew (Recruiting.cpp)

    void doButtonNormalTryRecruit(int slot);
    void doButtonJewelTryRecruitPopup(int slot);
    void doButtonJewelTryRecruit(int slot);
    void doRecurit(int slot);
    void doButtonReRecruit();
    void doReRecruit();
    static void doButtonReRecruitAD();
    static void doRecruitAD();

private:
    enum class Phase { Intro, Verdict, Summon, Finished };

    // The unit of one offer, with a load of its battle animation.
    struct Volunteer {
        void load();
        void free();
        bool isLoaded() const;
        void draw(rt::Vec2 feet, float zoom = 1);

        WeakPtr<PlayerInfo> unit;
        VXAnimationInfo* ani = nullptr;
        VXTicker figureTicker;
        VXTicker raysTicker;
        VXTicker sparkleTicker;
        VXTicker shineTicker;
    };

    static RecruitInfo& record();
    static int triesLeft(int slot) { return record().getInt(RecruitStat::FreeTries + slot); }
    static std::string tryText(int slot);
    static void drawStars(const PlayerInfo& unit, rt::Vec2 point);
    void openResult(bool recruited);

    // The offers (Offers.cpp)

    void drawOffers(bool active);
    void drawHeading(const PlacedRow& heading, bool active);
    void drawOffer(int slot, const PlacedRow& card, bool active);
    void drawOfferButtons(int slot, const PlacedRow& card, bool active);
    void drawIdleHint();

    // What came of a try (Result.cpp)

    void drawResult(bool active);
    void drawVerdict(const PlacedRow& window, bool active);

    VXAnimationInfo* m_menuAni = nullptr;
    RowList m_page;
    std::array<Volunteer, RecruitInfo::offerCount> m_volunteers;

    int m_triedSlot = 0;
    bool m_recruited = false;
    Phase m_phase = Phase::Intro;
    VXTicker m_resultTicker;

    std::optional<rt::Vec2> m_hintTarget; // the last button drawn that costs no jewels and can be used
    bool m_hintShown = false;
    VXTicker m_hintShineTicker;
    VXTicker m_hintHandTicker;
};
