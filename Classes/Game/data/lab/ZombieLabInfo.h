#pragma once

#include "Game/data/lab/LightningBolt.h"
#include "Game/data/lab/ZombieLabOneZombieInfo.h"
#include "Game/data/links/BattleLink.h"

#include <memory>
#include <optional>
#include <vector>

class SaveReader;
class SaveWriter;
class UserDataManagerBase;

// Research writes all of these but Stored. Intervals are in milliseconds.
enum class LabStat {
    CaptureInterval,
    CaptureLimit,
    Stored,
    FloorCapacity,
    PlaceInterval,
    MergeInterval,
    ExtraLevelChance,
    BonusArrivalChance,
    Count,
};

// Two zombies walking toward each other.
struct ZombieLabAutoMerge {
    WeakPtr<ZombieLabOneZombieInfo> first;
    WeakPtr<ZombieLabOneZombieInfo> second;
    LightningBolt bolt;

    // Whether both are still on their way.
    bool isIntact() const;
};

// The zombie lab of one world: the store, the floor, the door, the chest, fever and the automatic lab.
// Merging adds and destroys zombies, so hold no iterator into the lists across a call.
class ZombieLabInfo : public Stat {
public:
    using Zombie = ZombieLabOneZombieInfo;

    static constexpr std::string_view SAVE_FILE_NAME = "ZombieLabInfo.dat";
    // Zombies from this level on summon a unit instead of rising.
    static constexpr int summonLevel = 9;
    static constexpr int specialLevel = 10;

    // Seconds.
    struct Timer {
        float countdown = 0;
        float interval = 0;

        void restart(float seconds) { countdown = interval = seconds; }
        // True, and started again, when it has run out.
        bool tick(float frameTime);
    };

    // Something that has just happened; the screen plays it and clears it.
    struct Mark {
        bool on = false;
        VXTicker ticker;

        void raise(int loopLimit = 1);
    };

    struct Door {
        enum class State { Shut, Opening, Open, Closing };

        State state = State::Shut;
        float timer = 0;
        float delay = 0; // before it opens
        VXTicker ticker;
    };

    struct Chest {
        enum class State { Waiting, Shown, Leaving, Opened };

        State state = State::Waiting;
        float countdown = 0;
        rt::Vec2 restPoint;
        rt::Vec2 point;
        bool autoOpenTried = false;
        int item = 0;
        VXInteger amount;
    };

    struct Fever {
        bool on = false;
        float remaining = 0;
        float mergeTick = 0;
        float spawnTimer = 0;
        int spawnsLeft = 0;
    };

    explicit ZombieLabInfo(UserDataManagerBase& user);

    // Empties the lab.
    void init();
    // The two steps of a frame, in this order.
    void proc();
    void procAutoZombieLab();

    int stored() const { return getInt(LabStat::Stored); }
    bool isMaxCapture() const { return stored() >= getInt(LabStat::CaptureLimit); }
    bool canAddZombie() const { return std::ssize(m_floor) < getInt(LabStat::FloorCapacity); }

    // Ignores the store and the capacity. Research may raise a zombie of level 0 or give it a twin.
    Zombie* addZombie(rt::Vec2 point, int level);
    // From the store; null when that is empty or the floor is full.
    Zombie* doAddZombie(rt::Vec2 point);
    Zombie* doAddZombieTest(rt::Vec2 point, int level);
    void addZombieInDoor(Zombie* zombie);
    // Sorts the floor into drawing order.
    void arragePos();
    void checkAni();

    void setAllAuto(bool on);
    void setAutoZombieLab(bool on);
    // Takes over an interval that research has changed.
    void refreshTimer(LabStat interval, bool restart);
    void addFeverCount();
    void startFever(float seconds, int spawns);
    void initChest();

    // Merges b into a, or spends both on a summon.
    void doMergeZombie(Zombie* a, Zombie* b);
    // Starts one pair walking; false when there is none.
    bool checkCanAutoMergeZombie();
    void procAutoMergeZombies();
    void resetAutoMergeZombies() { m_pendingMerges.clear(); }
    Player* findPlayerInGame(const Zombie* zombie, bool want) const;
    static LightningBolt getLightningBolt();

    bool save();
    bool load();
    SaveWriter encode() const;

    std::vector<std::unique_ptr<Zombie>> m_floor;
    std::vector<Zombie*> m_doorQueue;
    std::vector<ZombieLabAutoMerge> m_pendingMerges;

    Timer m_captureTimer;
    Timer m_placeTimer;
    Timer m_mergeTimer;
    bool m_fullAuto = false;
    std::uint64_t m_fullAutoRemaining = 0; // milliseconds

    Mark m_captured;
    Mark m_placed;
    Mark m_autoMerged;
    Mark m_autoPlaced;
    bool m_shaking = false;
    float m_shakeTimer = 0;
    bool m_autoPlaceOn = false;
    bool m_autoMergeOn = false;
    bool m_autoMergeStarted = false;

    Door m_door;
    Chest m_chest;
    Fever m_fever;

private:
    static float frameTime();
    static bool inTutorial();
    static bool inTutorialAt(firstTutorial::Row row);
    // The y that lies so far below the top of the lobby's area.
    static float floorLine(float depth);

    void decode(SaveReader& file);
    bool snorterSucceeds(int level) const;
    Zombie& putOnFloor(rt::Vec2 point, int level);
    Zombie* createZombie(rt::Vec2 point, int level, bool bonus);
    void destroyZombie(Zombie* zombie);
    void markPlaced();
    bool labUnitsFight() const;
    void joinBattle(Zombie* zombie);
    float intervalSeconds(LabStat interval) const;

    void procCapture();
    void procZombie(Zombie& zombie);
    void finishUnseen(Zombie& zombie);
    void procAutomation();
    void procFullAutoTime();
    void procChest();
    void showChest();
    void procShownChest();
    void procFever();
    void procDoor();
    void setDoor(Door::State state);
    void walkInThroughDoor(Zombie& zombie);

    void startPair(Zombie& first, Zombie& second);
    static bool walkPair(ZombieLabAutoMerge& pair);
    void finishPair(std::size_t index);
    void mergeOrdinary(Zombie& a, Zombie& b, LabUnitPair units);
    bool raiseMerged(Zombie& a, Zombie& b);
    void tryExtraLevel(Zombie& merged);
    void pushAwayFrom(const Zombie& merged);
    void summon(Zombie& a, Zombie& b, LabUnitPair units);
    int drawSummonedUnit(bool special) const;
    void paySummonRewards(bool special, int unitId);

    UserDataManagerBase& m_user;
    float m_fullAutoFraction = 0; // of a millisecond, carried to the next frame
};
