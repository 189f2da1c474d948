#pragma once

#include "Game/data/LabInfo.h"
#include "Game/data/QuestInfo.h"
#include "Game/data/player/Records.h"
#include "Game/data/player/UserStat.h"
#include "engine/core/Stat.h"
#include "engine/core/VXCryptoInteger.h"
#include "runtime/Bytes.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

class DefenceForce;
class DefenceForceHero;
struct DefenceForceUnit;
class HeroBattleInfo;
class InfinityBattleInfo;
class MailInfo;
class NormalBattleInfo;
class PlayerInfo;
class QInPacket;
class RecruitInfo;
class SaveReader;
class SaveStore;
class SaveWriter;
class VXExcel;
class WorldBossBattleInfo;
class WorldInfo;
class ZombieLabInfo;
enum class DataKind;

// Everything that the player owns and has reached in the current world. Its slots are UserStat.
// The sources are in player/, one for each group below.
class UserDataManagerBase : public Stat {
public:
    struct AccountInfo {
        std::string name;
        int level = 0;
        _FILETIME lastPlayed;
        int market = 0;
    };

    using UnitList = std::vector<std::unique_ptr<PlayerInfo>>;

    static constexpr std::string_view SAVE_FILE_NAME = "marrowgate2.dat";
    static constexpr std::string_view SAVE_FILE_UNIT_INFO_NAME = "marrowgate2_unit.dat";
    static constexpr std::string_view SAVE_FILE_DEFENCE_FORCE_NAME = "marrowgate2_defenceforce.dat";
    static constexpr std::string_view SAVE_FILE_LAB_INFO_NAME = "marrowgate2_lab.dat";
    static constexpr std::string_view SAVE_FILE_NET_NAME = "marrowgate2_net.dat";
    static constexpr std::string_view SAVE_FILE_ID = "marrowgateid.dat";

    static constexpr int fullTickets = 3;
    static constexpr int startingHeroBattlePoints = 1000;

    // What a stored main file holds, read without loading it: a damaged or short file counts as far as it goes.
    struct Progress {
        int bestStage = 0; // a stage index
        VXInteger jewels;
    };

    UserDataManagerBase();
    ~UserDataManagerBase() override;
    static Progress readProgress(const rt::Bytes& stored);

    // Starting a world

    // Rebuilds everything from the tables and from the current world's files, creating those that are missing.
    // Every unit definition and lab zombie is replaced, so no battle may be loaded.
    void init();
    // What a trial load found, by file name, as the files were stored.
    struct LoadTrial {
        // Their checksum held, but their loader could not read them whole: a file of another kind in their place.
        std::map<std::string, rt::Bytes> notReadWhole;
        // The world's other files, when its main file is missing: what a new game would be put over.
        std::map<std::string, rt::Bytes> withoutMain;
    };
    // Loads the current world as init does, but writes nothing. Until the next init the data is that of the trial.
    LoadTrial tryLoading();
    // Saves this world and starts that one. The wallets and the removal of ads go along.
    void changeWorld(int world);
    void releaseArrays();
    void initBaseData();
    void initLab();
    void initSnorterLab();
    void initZombieLab();
    void initCostume();
    void initFlyBonus();

    // Saving. Any save also writes every other file whose data has changed, so that a price and what it
    // bought reach the disk together.

    bool load();
    virtual bool load(QInPacket&) { return true; }
    // Also refreshes the notices.
    bool save();
    bool loadUnitData();
    bool saveUnitData();
    bool loadDefenceForce();
    bool saveDefenceForce();
    bool loadLabData();
    bool saveLabData();
    // Writes what has changed, as when the game is left.
    bool saveChanges();
    // Nothing is saved from now until the next init, because the files are about to be replaced.
    void suspendSaving() { m_saving = Saving::Suspended; }

    std::string getSaveFileName(std::string_view base) const;
    // For the records that have a file of their own.
    bool loadFile(const std::string& name, const std::function<void(SaveReader&)>& parse);
    bool saveFile(const std::string& name, const SaveWriter& file);

    // Wallets and rewards

    VXCryptoInteger& wallet(Wallet which) { return m_wallets[static_cast<std::size_t>(which)]; }
    const VXCryptoInteger& wallet(Wallet which) const { return m_wallets[static_cast<std::size_t>(which)]; }
    static std::optional<Wallet> walletOf(int itemId);
    bool canAfford(Wallet which, const VXInteger& price) const;
    // False, with nothing taken, when the wallet holds less.
    bool pay(Wallet which, const VXInteger& price);

    // A negative amount withdraws; false when that was refused.
    bool addGold(const VXInteger& amount, bool showPopup = false);
    bool addJewel(const VXInteger& amount, bool showPopup = false);
    bool addSapphier(const VXInteger& amount) { return addTo(Wallet::Sapphire, amount); }
    bool addEnchantStoneUnit(const VXInteger& amount) { return addTo(Wallet::UnitStone, amount); }
    bool addEnchantStoneZombie(const VXInteger& amount) { return addTo(Wallet::ZombieStone, amount); }
    bool addSoulStone(const VXInteger& amount) { return addTo(Wallet::SoulStone, amount); }
    bool addCell(const VXInteger& amount) { return addTo(Wallet::Cell, amount); }
    bool addSerum(const VXInteger& amount) { return addTo(Wallet::Serum, amount); }
    bool addHonorCoin(const VXInteger& amount) { return addTo(Wallet::HonorCoin, amount); }
    bool addEnchantStoneSkill(const VXInteger& amount) { return addTo(Wallet::SkillStone, amount); }
    bool addGoldenKey(const VXInteger& amount) { return addTo(Wallet::GoldenKey, amount); }

    // The caller saves.
    void addItem(const REWARD_INFO& reward) { addItem(reward.id, reward.amount); }
    void addItem(int id, const VXInteger& amount);
    void doGiveBookingReward();
    void showCoinErrorMsg();
    void showJewelErrorMsg();
    void doButtonGoGoldShop() {}
    void doButtonGoJewelShop() {}
    void doButtonGoStaminaShop() {}

    // Time

    _FILETIME& stamp(Stamp which) { return m_stamps[static_cast<std::size_t>(which)]; }
    // Seconds left; for the once-a-day stamps ticks, negative on an earlier day. Asking for a ticket window
    // refills its tickets when a new one has begun.
    std::int64_t getRemainTime(Stamp which);
    _FILETIME getDefaultDayTime() const;
    bool isFromEarlierDay(Stamp which) { return getRemainTime(which) < 0; }
    std::uint32_t getRemainUpgradeTime(const PlayerInfo& unit) const;

    void proc();
    void procDefenceForce();
    void procZombieLab();
    void procHeroCostume();
    void procBreakThrough();
    // Computes m_offline. It neither grants nor saves.
    void checkOffLine(bool advance);
    // Moves the stamp that time away counts from up to now, and never back.
    void stampProgress();

    enum class PushKind { Any, AtNight };
    bool getPushOn(PushKind kind, float delaySeconds) const;
    void setPushSupply(int) {}
    void setPushStamina() {}

    // Quests

    void initDailyQuest();
    void initMainQuest();
    void initGuideQuest();
    void setMainQuestData(QuestInfo& quest) const;
    VXInteger getMainQuestNeedValue(int row, int step) const;
    void updateDailyQuest(eDailyQuestType type, int amount);
    void updateMainQuest(eAchieveType type, int amount);
    void updateGuideQuest(eGuideQuestType type, int amount);
    QuestInfo* currentGuideQuest();
    bool checkClearMainQuest(const QuestInfo& quest) const { return quest.isComplete(); }
    std::string getAddDescMainQuest(const QuestInfo&) const { return {}; }

    enum class KillBoard { Normal, Elite };
    void initPlatformAchievesName();
    void requestAchievements(int index, int total);
    void submitLeaderBoardScore(KillBoard board);
    void addHistories(eHistoryType type, int amount);

    // Units

    PlayerInfo* addHero(int id, bool owned);
    PlayerInfo* addUnit(int id, bool owned);
    PlayerInfo* addHero(std::unique_ptr<PlayerInfo> hero);
    PlayerInfo* addUnit(std::unique_ptr<PlayerInfo> unit);
    void removeHero(const PlayerInfo* hero);
    void removeUnit(const PlayerInfo* unit);

    PlayerInfo* mainHero() const { return m_heroes.empty() ? nullptr : m_heroes.front().get(); }
    // Null outside the list.
    PlayerInfo* unitAt(int position) const;
    PlayerInfo* findHero(int id) const;
    PlayerInfo* findUnit(int id) const;
    // In the upgrade list.
    PlayerInfo* findBase(int id) const;
    PlayerInfo* findPlayer(int id) const;
    PlayerInfo* findHeroID(std::uint64_t uid) const;
    PlayerInfo* findUnitID(std::uint64_t uid, DataKind kind) const;
    PlayerInfo* findBaseID(std::uint64_t uid) const;

    void setList(TYPE_LIST type);
    void arrangeHeroList();
    PlayerInfo* getPlayerInList(int index) const;
    void setPowerSortList();

    // Notices

    // Recomputes the notices and makes the once-a-day resets. It never saves.
    void checkUpgrade();
    void checkNewObject();
    bool checkNewZombie(int id) const;
    void saveNewZombie(int id) { m_seenZombies.push_back(id); }
    bool checkBattleTip(int tip) const;
    void saveBattleTip(int tip) { m_seenTips.push_back(static_cast<std::uint8_t>(tip)); }
    void checkAccountOpenContents();
    void checkRewardOpen() const {}
    void resetOpenContentsIdx() { m_contents.indices = {}; }
    int getBattleContentsOpenLevel(int contentId) const;
    void setBattleContentOpenLevel(int contentId, int level);
    bool getBattleContentsOpen(int contentId) const;
    void setBattleContentsOpen(int contentId, bool open);

    // Research. One that the table lacks counts as locked.

    const LabInfo* research(LabResearch which) const;
    const LabInfo* research(BattleResearch which) const;
    const LabInfo* snorterResearch(int zombieLevel) const;
    // Its effect once it is unlocked, else 0.
    int researchBonus(LabResearch which) const;
    int researchBonus(BattleResearch which) const;

    // Defence force

    void initDefenceForce();
    const std::string& getEarnGoldDefenceForce();

    // Progress, costumes and the character shop

    int accountLevel() const { return getInt(UserStat::AccountLevel); }
    int bestStage() const { return getInt(UserStat::BestStage); }
    int currentStage() const { return stageIndex(getInt(UserStat::Chapter), getInt(UserStat::Stage)); }
    ChapterInfo* getNowChapter();
    // Null for Costume::None.
    const CostumeInfo* costume(Costume which) const;
    Costume wornCostume() const { return static_cast<Costume>(getInt(UserStat::Costume)); }
    void setHeroCostume();
    void setRndCharacterShop();
    void doRegenCharacterShop();

    // Account and switches

    // Replaces the mail list by the one in the packet.
    void setMailInfo(QInPacket& packet);
    void saveID() const;
    void loadID();
    void saveRVersion() const {}
    void setBlockList(std::string_view json);
    bool isBlock(std::string_view playerId) const;
    void setAutoGenArmy(bool on);
    bool getAutoGenArmy() const;
    void setAutoHero(bool on);
    bool getAutoHero() const;
    void setTutorialFinish(int index, bool done);
    bool getTutorialFinish(int) const { return true; }
    void checkTutorial(bool) const {}

    UnitList m_heroes;
    UnitList m_units; // army units, then bases; decks store positions in it
    UnitList m_upgrades;
    PlayerList m_playerList;
    std::vector<PlayerInfo*> m_heroesByPower;
    std::vector<PlayerInfo*> m_unitsByPower;

    std::vector<LabInfo> m_labResearch;
    std::vector<LabInfo> m_battleResearch;
    std::vector<LabInfo> m_snorterResearch;

    std::vector<QuestInfo> m_dailyQuests;
    std::vector<QuestInfo> m_mainQuests;
    std::vector<QuestInfo> m_guideQuests;
    GuideBanner m_guideBanner;
    bool m_guideBannerRaised = false; // for the current stage goal
    std::array<PlatformAchievement, 20> m_achievements;
    std::array<int, static_cast<std::size_t>(eHistoryType::Count)> m_histories{};

    std::vector<std::unique_ptr<DefenceForce>> m_squads;
    std::vector<DefenceForceUnit> m_squadUnits;
    std::vector<DefenceForceHero> m_squadHeroes;
    VXInteger m_squadGold;

    std::unique_ptr<NormalBattleInfo> m_normalBattle;
    std::unique_ptr<InfinityBattleInfo> m_subway;
    std::unique_ptr<WorldBossBattleInfo> m_worldBoss;
    std::unique_ptr<HeroBattleInfo> m_heroBattle;
    std::unique_ptr<WorldInfo> m_worlds;
    std::unique_ptr<ZombieLabInfo> m_zombieLab;
    std::unique_ptr<RecruitInfo> m_recruit;

    std::array<ChapterInfo, chapterCount> m_chapters;
    std::vector<CostumeInfo> m_costumes;
    FlyBonuses m_flyBonuses;
    CharacterShopOffer m_shopOffer;
    BattleBoost m_battleBoost;
    OfflineResult m_offline;
    Notices m_notices;
    VXTicker m_newUnitTicker;

    std::vector<MailInfo> m_mail;
    Account m_account;
    std::vector<AccountInfo> m_accounts; // that the player may choose among
    PlayerOptions m_options;
    RemoteValues m_remote;
    std::uint64_t m_tutorialMask = 0;
    bool m_tutorialCancelled = false;
    bool m_firstStart = false;     // a new player of the first world, whose tutorial has yet to begin
    bool m_playGamesBusy = false;  // a request of the account service is in flight
    bool m_offerOnEntry = false;   // the title sets it, and the lobby then opens with an offer
    float m_idleHintCountdown = 0; // seconds without a touch until a screen points out what to do
    int m_adsShown = 0;            // since the start, while Facebook is tried first
    int m_adOfferMarginSeconds = 180;
    int m_shopHoursPerAd = 3;

private:
    enum class Saving { Suspended, Starting, Running };

    void loadWorld();
    void resetForWorld();
    void buildUnitLists();
    void loadChapterNames();
    void startNewPlayer();
    void loadWorldFiles();
    void applyStageJumpLimits();
    std::vector<LabInfo> buildResearch(ResearchKind kind, const VXExcel& rows);

    SaveWriter encodeMain() const;
    void decodeMain(SaveReader& file);
    void decodeStamps(SaveReader& file);
    void decodeShopOffer(SaveReader& file);
    void decodeQuests(SaveReader& file);
    void decodeBattleBoost(SaveReader& file);
    void decodeWallets(SaveReader& file);
    void bringSlotsIntoRange();
    SaveWriter encodeUnits() const;
    void decodeUnit(SaveReader& file);
    void clearBadUnitLinks();
    SaveWriter encodeSquads() const;
    SaveWriter encodeResearch() const;

    bool addTo(Wallet which, const VXInteger& amount);
    void addCurrency(int id, const VXInteger& amount);
    void addArmyUnit(int id, int count);

    std::int64_t ticketWindowLeft(Stamp windowEnd, UserStat tickets);
    std::int64_t costumeTimeLeft();
    void procBattleBoost();

    void makeDailyResets();
    void checkModeNotices();
    void checkUnitNotices();
    void checkQuestNotices();

    std::array<VXCryptoInteger, static_cast<std::size_t>(Wallet::Count)> m_wallets;
    std::array<_FILETIME, static_cast<std::size_t>(Stamp::Count)> m_stamps{};
    // When the clock was last read against the progress stamp: on loading it, on coming back and on moving it.
    std::optional<_FILETIME> m_progressClock;
    std::unique_ptr<SaveStore> m_saveStore;
    Saving m_saving = Saving::Suspended;

    std::vector<int> m_seenZombies;
    std::vector<std::uint8_t> m_seenTips;
    ContentOpenings m_contents;
    std::vector<std::string> m_blockList;
};
