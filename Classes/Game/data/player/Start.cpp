/*
 * Creates the player's data and fills it for one world. init drives the loading: loadWorld resets
 * everything, builds the unit lists from the tables, reads the main save or sets up a new player,
 * and then reads the remaining files. changeWorld goes through the same init after switching
 * tables, and tryLoading runs the same loading only to learn which files can be read. m_saving
 * tells the rest of the class which phase it is in, so it is set before loading and changed again
 * afterwards.
 */
#include "Game/data/DefenceForce.h"
#include "Game/data/GameTables.h"
#include "Game/data/MailInfo.h"
#include "Game/data/RecruitInfo.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/WorldInfo.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/decks/InfinityBattleInfo.h"
#include "Game/data/decks/WorldBossBattleInfo.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/data/save/SaveStore.h"
#include "Game/data/units/PlayerInfo.h"
#include "content/tables/base_unit.h"
#include "content/tables/chapter_info.h"
#include "content/tables/hero.h"
#include "content/tables/unit.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/core/VXSound.h"
#include "engine/platform/LocalNotification.h"
#include "engine/platform/VX.h"
#include "runtime/Services.h"
#include "runtime/storage/Settings.h"

namespace {

constexpr int deckSize = 7;
constexpr int heroDeckSize = 3;
// The account level is the best stage divided by this, plus 1: best stage 9 gives level 1, and 37
// gives level 4.
constexpr int stagesPerAccountLevel = 10;
constexpr int starterLevel = 30;

template <typename Deck>
std::unique_ptr<Deck> makeDeck(UserDataManagerBase& user, std::string_view fileName, int slotCount) {
    auto deck = std::make_unique<Deck>(user, fileName);
    deck->init(slotCount);
    return deck;
}

} // namespace

// The decks and helpers receive this object while it is still being built, and members are built
// in the order of their declaration. Their constructors and the decks' init must not rely on
// members that come later.
UserDataManagerBase::UserDataManagerBase()
    : Stat(UserStat::Count), m_normalBattle(makeDeck<NormalBattleInfo>(*this, "mrgtSlotNormal.dat", deckSize)),
      m_subway(makeDeck<InfinityBattleInfo>(*this, "mrgtSlotInfi.dat", deckSize)),
      m_worldBoss(makeDeck<WorldBossBattleInfo>(*this, "mrgtSlotWorldBoss.dat", deckSize)),
      m_heroBattle(makeDeck<HeroBattleInfo>(*this, "mrgtSlotHero.dat", heroDeckSize)),
      m_worlds(std::make_unique<WorldInfo>(*this)), m_zombieLab(std::make_unique<ZombieLabInfo>(*this)),
      m_recruit(std::make_unique<RecruitInfo>(*this)), m_saveStore(std::make_unique<SaveStore>()) {
    VXSound::Instance()->init();
    m_options.pushNotification = option::isOn(option::pushNotification);
    m_options.joinLabUnits = option::isOn(option::joinLabUnits);
    m_options.autoLineUp = option::isOn(option::autoLineUp);
    m_options.showBattleInfo = option::isOn(option::showBattleInfo);
    m_options.zoomIn = option::isOn(option::zoomIn);
    VX::LocalNotification::setGcmOn(m_options.pushNotification);

    // The marker is -1 so that a stored 0 still counts as a market. Without a stored value the
    // account keeps its default.
    constexpr int noMarket = -1;
    if (const int market = rt::settings().getInt(option::loginMarket, noMarket); market != noMarket)
        m_account.loginMarket = market;
}

UserDataManagerBase::~UserDataManagerBase() = default;

void UserDataManagerBase::init() {
    m_saveStore->forget();
    m_saving = Saving::Starting;
    loadWorld();

    set(UserStat::Started, 1);
    set(UserStat::AccountLevel, bestStage() / stagesPerAccountLevel + 1);
    // The first chest was dealt before the account level was known.
    m_zombieLab->initChest();
    checkUpgrade();
    m_remote.maxMergeAdSeconds = VX::getFetchMaxMergeAdSec();
    m_remote.maxBattleAdSeconds = VX::getFetchMaxBattleAdSec();
    m_saving = Saving::Running;
}

// The loading overwrites this object's live data. Only the saving state and the random engine are
// put back, so the object is not usable as the player's data until init has run again. Saving is
// suspended before the trial starts and restored after loading, so the saves inside loadWorld run
// in the suspended state.
UserDataManagerBase::LoadTrial UserDataManagerBase::tryLoading() {
    const Saving saving = std::exchange(m_saving, Saving::Suspended);
    // What the trial draws, as for a new player's offers, is drawn again by the init that follows.
    const VXRandomUtility::Engine random = VXRandomUtility::m_randomEngine;
    m_saveStore->startTrial();
    loadWorld();
    VXRandomUtility::m_randomEngine = random;
    m_saving = saving;
    SaveStore::Trial trial = m_saveStore->endTrial();
    LoadTrial found{.notReadWhole = std::move(trial.notReadWhole)};
    // The world map's file is shared by all worlds.
    trial.found.erase(std::string(WorldInfo::SAVE_FILE_NAME));
    // withoutMain is filled only when the main save is absent: with just a unit file found it
    // holds that file, and with main and unit files found it stays empty.
    if (!trial.found.contains(getSaveFileName(SAVE_FILE_NAME)))
        found.withoutMain = std::move(trial.found);
    return found;
}

// The reset has to come first because buildUnitLists adds to lists that must be empty, and the
// lists must exist before saved data is put into them. A failed load of the main save is treated
// as a new player.
void UserDataManagerBase::loadWorld() {
    resetForWorld();
    buildUnitLists();
    loadChapterNames();
    if (!load())
        startNewPlayer();
    loadWorldFiles();
}

void UserDataManagerBase::changeWorld(int world) {
    // Open changes are saved before the world setting moves, while the data in memory still
    // belongs to the old world.
    saveChanges();
    // Wallets and the removal of ads belong to the player and not to a world. The reset inside
    // init clears them, so they are copied here, put back after init and saved with the new world.
    const auto wallets = m_wallets;
    const VXInteger adsRemoved = get(UserStat::AdsRemoved);

    rt::settings().setInt(option::world, world);
    // init reads the tables, so the new world's tables must be in place before it runs.
    tables().loadWorldData();
    init();

    m_wallets = wallets;
    set(UserStat::AdsRemoved, adsRemoved);
    save();
}

void UserDataManagerBase::releaseArrays() {
    m_heroesByPower.clear();
    m_unitsByPower.clear();
    m_heroes.clear();
    m_units.clear();
    m_upgrades.clear();
    m_mainQuests.clear();
    m_dailyQuests.clear();
    m_mail.clear();
    m_squads.clear();
    m_squadHeroes.clear();
    m_squadUnits.clear();
    m_labResearch.clear();
    m_battleResearch.clear();
    m_costumes.clear();
    m_flyBonuses.offers.clear();
}

// Clears what belongs to one world. Values that are to survive a change of world must either be
// left alone here or be carried over by changeWorld.
void UserDataManagerBase::resetForWorld() {
    releaseArrays();
    initBaseData();
    // This drops the slot defaults of initBaseData; tickets and charges come back through their day-old stamps.
    reset();
    set(UserStat::AccountLevel, 1);
    for (const Wallet emptied : {Wallet::Gold, Wallet::Jewel, Wallet::GoldenKey})
        wallet(emptied).set(0);

    // The upper 32 bits are kept and the lower 32 are cleared, so 0x0000'0003'0000'0005 becomes
    // 0x0000'0003'0000'0000.
    constexpr std::uint64_t tutorialsOfAllWorlds = 0xFFFF'FFFF'0000'0000;
    m_tutorialMask &= tutorialsOfAllWorlds;
    // initDefenceForce only switches the boost off; this also drops its level and remaining time.
    // The battle speed goes back to normal below to match.
    m_battleBoost = {};
    m_guideBannerRaised = false;
    m_notices.newUnit = false;
    m_newUnitTicker.reset();
    neighbour::lobby().resetBroadcastMessages();
    neighbour::battle().setSpeed(BattleSpeed::Normal);
}

void UserDataManagerBase::initBaseData() {
    reset();
    for (const UserStat slot :
         {UserStat::AccountLevel, UserStat::FirstSevenDaySpecial, UserStat::SecondSevenDaySpecial})
        set(slot, 1);
    set(UserStat::SubwayTickets, fullTickets);
    set(UserStat::WorldBossTickets, fullTickets);
    set(UserStat::StageJumps, m_remote.stageJumpLimit);

    // Every stamp becomes a day old except two. The costume's start is kept, so its time goes on
    // running, and LastProgress is set to now, because a day-old value would look to checkOffLine
    // like a day away.
    const _FILETIME costumeStart = stamp(Stamp::CostumeStart);
    m_stamps.fill(gametime::dayAgo());
    stamp(Stamp::CostumeStart) = costumeStart;
    stamp(Stamp::LastProgress) = app::FTGetNow();
    m_progressClock = stamp(Stamp::LastProgress);

    initDailyQuest();
    initMainQuest();
    initGuideQuest();
    initDefenceForce();
    initZombieLab();
    initLab();
    initSnorterLab();
    initCostume();
    initFlyBonus();

    // The old offer is emptied before a new one is drawn.
    m_shopOffer = {};
    doRegenCharacterShop();
    m_seenZombies.clear();
    m_seenTips.clear();
    initPlatformAchievesName();

    m_subway->loadLevelData();
    // All four decks derive from NormalBattleInfo; naming the element type lets the different
    // pointers share one list.
    for (NormalBattleInfo* deck : std::initializer_list<NormalBattleInfo*>{m_normalBattle.get(), m_subway.get(),
                                                                           m_worldBoss.get(), m_heroBattle.get()})
        deck->reset();
}

void UserDataManagerBase::initZombieLab() {
    m_zombieLab->init();
}

// Heroes marked -1 in the owned column or 0 in the listed column are left out, as are units of the
// unlisted rarity. Units of the lab rarity and above are added with the flag set, base units
// without it.
void UserDataManagerBase::buildUnitLists() {
    const VXExcel& heroes = tables().m_hero;
    for (int index = 0; index < heroes.m_rows; ++index) {
        const DataRow row(heroes, index);
        if (row[table::hero::owned] != -1 && row[table::hero::listed] != 0)
            addHero(row[table::hero::id], row[table::hero::owned] != 0);
    }

    const VXExcel& units = tables().m_unit;
    for (int index = 0; index < units.m_rows; ++index) {
        const DataRow row(units, index);
        if (row[table::unit::rarity] != rarity::unlisted)
            addUnit(row[table::unit::id], row[table::unit::rarity] >= rarity::lab)->checkCanUpgrade(this);
    }
    for (int row = 0; row < tables().m_baseUnit.m_rows; ++row)
        addUnit(tables().m_baseUnit.getInt(row, table::baseUnit::id), false);

    for (int row = 0; row < tables().m_upgradeBase.m_rows; ++row) {
        PlayerInfo& upgrade = *m_upgrades.emplace_back(std::make_unique<PlayerInfo>());
        // Upgrade ids start one above firstId::upgrade while m_listIndex counts from 0, so row 0
        // has the id firstId::upgrade + 1. Id and kind are set before the base values are worked
        // out.
        upgrade.set(UnitStat::Id, firstId::upgrade + 1 + row);
        upgrade.setKind(DataKind::Upgrade);
        upgrade.m_listIndex = row;
        upgrade.calBaseStat();
    }
}

void UserDataManagerBase::loadChapterNames() {
    const VXExcel chapters("chapter_info");
    const VXExcel texts(localizedTableName("string_chapter_info"));
    for (int chapter = 0; chapter < chapterCount; ++chapter) {
        // This replaces the whole record, so stageCount and currentStage fall back to their
        // defaults. It therefore runs before load, not after it.
        m_chapters[chapter] = {.name = texts.getString(chapters.getInt(chapter, table::chapterInfo::title)),
                               .description =
                                   texts.getString(chapters.getInt(chapter, table::chapterInfo::description))};
    }
}

// World 0 is a true first start and only needs its flag and a save. In a later world the contents
// are opened at once and the player gets a starter unit at level 30.
void UserDataManagerBase::startNewPlayer() {
    applyStageJumpLimits();
    const int world = currentWorld();
    if (world == 0) {
        m_firstStart = true;
        save();
        return;
    }

    for (const UserStat opened : {UserStat::Started, UserStat::HeroBattleOpen, UserStat::BattleBoostOpen,
                                  UserStat::MergeBoostOpen, UserStat::SubwayOpen, UserStat::WorldBossOpen,
                                  UserStat::RecruitOpen, UserStat::BookingRewardGiven, UserStat::LaterWorld})
        set(opened, 1);
    // World 1 has its own starter and all later worlds share the second. If the unit is not in the
    // list, the deck gets no starter.
    if (PlayerInfo* starter = findUnit(world == 1 ? army::firstStarter : army::secondStarter)) {
        starter->set(UnitStat::Owned, 1);
        starter->set(UnitStat::Copies, 1);
        starter->set(UnitStat::Level, starterLevel);
        starter->calBaseStat();
        m_normalBattle->addSlot(starter);
        m_normalBattle->setSlot();
    }
    // The starter and its deck slot reach their own files in loadWorldFiles, which saves the
    // current state when a file cannot be loaded.
    save();
}

// Units come before research, which recomputes them, and before the decks; the lab comes before research too.
void UserDataManagerBase::loadWorldFiles() {
    if (!loadUnitData())
        saveUnitData();
    if (!loadDefenceForce())
        saveDefenceForce();
    if (!m_zombieLab->load())
        m_zombieLab->save();
    if (!loadLabData())
        saveLabData();
    m_recruit->load();

    if (!m_normalBattle->load())
        m_normalBattle->save();
    // Without a hero battle file the player receives the starting points. They are part of the
    // main save, so that is what gets written here.
    if (!m_heroBattle->load()) {
        set(UserStat::HeroBattlePoints, startingHeroBattlePoints);
        save();
    }
    if (m_worlds->load())
        m_worlds->save();
    // These two files come into being with their first change.
    m_saveStore->assumeWritten(getSaveFileName(m_heroBattle->m_fileName), m_heroBattle->encode());
    m_saveStore->assumeWritten(std::string(WorldInfo::SAVE_FILE_NAME), m_worlds->encode());
}

void UserDataManagerBase::applyStageJumpLimits() {
    set(UserStat::StageJumpLimit, m_remote.stageJumpLimit);
    set(UserStat::StageJumpShare, m_remote.stageJumpShare);
}
