#pragma once

#include "Game/data/GameTime.h"
#include "Game/data/OfflineEarnings.h"
#include "Game/data/Stages.h"

#include <array>
#include <string>
#include <vector>

class QuestInfo;

// The plain records that the player's data is made of.

struct ChapterInfo {
    std::string name;
    std::string description;
    std::int16_t stageCount = stagesPerChapter;
    std::int16_t currentStage = 0;
};

// The main hero's costumes, numbered as in UserStat::Costume. Each has a fixed kind of bonus.
enum class Costume { None, StageGold, StageSapphire, UnitStats, ZombieStats };

struct CostumeInfo {
    int number = 0;
    int boughtHours = 0;
    int adHours = 0;
    int jewelPrice = 0;
    int look = 0;
    int bonus = 0; // in 1/10000
    std::string name;
    std::string description;
};

struct FlyBonusInfo {
    int item = 0;
    int minimum = 0;
    int maximum = 0;
    int weight = 0; // percent
    int amount = 0; // drawn when it is offered
    std::string message;
};

struct FlyBonuses {
    static constexpr float firstWait = 60;

    std::vector<FlyBonusInfo> offers;
    int current = 0;
    float countdown = firstWait;
};

struct BattleBoost {
    static constexpr int fastLevel = 2; // from here on the battle runs at x3

    bool on = false;
    int level = 0;
    float remaining = 0;
};

struct OfflineResult {
    bool ready = false; // computed and not yet shown
    gametime::Ticks awayTime{};
    int level = 0; // whole days away, 3 at most
    offline::Run stages;
    VXInteger gold;
};

// The red dots of the lobby.
struct Notices {
    bool accountReward = false;
    bool subway = false;
    bool worldBoss = false;
    bool heroBattle = false;
    bool sevenDayReward = false;
    bool worldBossRanking = false;
    bool heroBattleRanking = false;
    bool anyUpgrade = false;
    bool heroUpgrade = false;
    bool unitUpgrade = false;
    bool unitBook = false;
    bool dailyQuest = false;
    bool guideQuest = false;
    bool mainQuest = false;
    bool general = false;
    bool newUnit = false;
    bool labResearch = false; // the lobby's footer keeps these two up to date
    bool battleResearch = false;
};

// The banner that announces a finished guide quest.
struct GuideBanner {
    bool pending = false;
    float timer = 0; // seconds shown
    const QuestInfo* quest = nullptr;
};

struct PlatformAchievement {
    int reported = 0;
    int totalSteps = 0;
    std::string name;
};

// Which ad network is tried first.
enum class AdOrder { AdMobFirst, UnityFirst, FacebookFirst };

// What the title screen copies from the remote configuration.
struct RemoteValues {
    int maxMergeAdSeconds = 0;
    int mergeAdSeconds = 0;
    int mergeJewelSeconds = 0;
    int maxBattleAdSeconds = 0;
    int battleAdSeconds = 0;
    int battleJewelSeconds = 0;
    int jewelSale = 0;
    int stageJumpLimit = 3;
    int stageJumpShare = 1500;
    int adMaxCount = 2;
    AdOrder adOrder = AdOrder::AdMobFirst;
    int titleCase = 0;
    bool removeAdGoodsOn = false;
    bool packageGoodsOn = false;
    bool timePackageOn = false;
    bool supplyBoxOn = false;
    bool heroBattleOn = false;
    std::string timePackageText;
    std::string heroBattleOffText;
    std::string appVersion; // the oldest that may start
};

enum class LoginType { None = 0, GamesAccount = 1, IdAndPassword = 3, Social = 4 };

struct Account {
    std::string id;
    std::string password;
    std::string nickname;
    int resourceVersion = 0;
    int settingsValue = 0; // from the downloaded settings
    bool optionalConsent = false;
    int loginMarket = 0;
    LoginType loginType = LoginType::None;
};

// The player's switches. The first eight are kept in the settings.
struct PlayerOptions {
    bool pushNotification = true;
    bool joinLabUnits = true;
    bool autoLineUp = true;
    bool showBattleInfo = true;
    bool zoomIn = true;
    bool keepScreenOn = true;
    bool autoContinue = true;
    bool autoInventory = true;
    bool nightNotification = false;
    bool lowGraphics = false;
    bool powerSave = false;
};

// The units that a list on screen shows, by their places in the hero and unit lists.
struct PlayerList {
    static constexpr int capacity = 200;
    // Entries from here on are heroes.
    static constexpr int firstHero = 1000;

    void clear();
    // A full list takes no more.
    void add(int entry);

    std::array<int, capacity> entries{};
    int count = 0;
};

enum class TYPE_LIST { Heroes, FirstUnits };

struct CharacterShopOffer {
    std::array<int, 4> ordinary{};
    std::array<int, 2> special{};
};

// From which account level each battle content opens, and whether it has.
struct ContentOpenings {
    static constexpr int count = 8;

    std::array<std::uint8_t, 64> indices{};
    std::array<int, count> levels{};
    std::array<bool, count> open{};
};
