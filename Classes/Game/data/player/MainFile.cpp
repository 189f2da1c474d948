/*
 * Turns the player's main save into a flat run of values and back, and decides when the save files
 * may be written. Values are known only by their position, so encodeMain, decodeMain and
 * readProgress have to walk the same fields in the same order, with the version saying which
 * fields an older file lacks. Loading fills the slots first, because the quests, wallets and
 * costume read afterwards depend on them. Writing is governed by m_saving: nothing is written
 * while suspended, single named files while starting, and the whole group of files while running.
 */
#include "Game/data/GameTables.h"
#include "Game/data/GameTime.h"
#include "Game/data/Options.h"
#include "Game/data/RecruitInfo.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/WorldInfo.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/data/save/SaveStore.h"
#include "engine/core/Containers.h"

#include <algorithm>

namespace {

// The first version of the main file that has each field.
namespace since {
constexpr std::uint8_t characterShop = 4;
constexpr std::uint8_t everyDailyQuest = 6;
constexpr std::uint8_t wallets = 9;
// As a number 'a' is 97, so it still compares as later than version 9.
constexpr std::uint8_t goldenKeys = 'a';
} // namespace since

// Has to be the highest of the constants above, because encodeMain writes every field without
// looking at versions.
constexpr std::uint8_t currentVersion = since::goldenKeys;

struct StoredStamp {
    Stamp stamp;
    // Zero means that files of every version hold the stamp.
    std::uint8_t since = 0;
};

// The order here is the order in the file, not the order of the versions. A version 3 file holds
// ten of these: the eight without a version, then StageJumpCharge and RecruitAd. Moving an entry
// would make existing saves load stamps into the wrong places.
constexpr StoredStamp storedStamps[] = {
    {Stamp::SevenDayReward},
    {Stamp::SubwayWindowEnd},
    {Stamp::WorldBossWindowEnd},
    {Stamp::DailyQuestReset},
    {Stamp::Return},
    {Stamp::LastProgress},
    {Stamp::CostumeStart},
    {Stamp::WorldBossRankingReward},
    {Stamp::HeroBattleRankingReward, 8},
    {Stamp::SubwayAd, 5},
    {Stamp::WorldBossAd, 5},
    {Stamp::SupplyReset, 7},
    {Stamp::StageJumpCharge, 1},
    {Stamp::RecruitAd, 2},
    {Stamp::CharacterShop, since::characterShop},
};

// The wallets before SkillStone once lay in consecutive slots starting at OldWallets, in enum
// order. SkillStone had a slot of its own, so it is handled apart from them.
constexpr int walletsInOldSlots = static_cast<int>(Wallet::SkillStone);

// A wallet outlives init, so one whose text is missing or damaged must not keep what it held before.
VXInteger readBalance(SaveReader& file) {
    return std::max(VXInteger(file.readStringJ()), VXInteger());
}

constexpr int oldDailyQuests = 6;

// Both values are read even when quest is null, since skipping them would shift everything that
// follows in the file.
void readDailyQuest(SaveReader& file, QuestInfo* quest) {
    const std::string progress = file.readStringJ();
    const bool claimed = file.readSint32() != 0;
    if (quest) {
        quest->m_progress.set(progress);
        quest->m_claimed = claimed;
    }
}

} // namespace

std::string UserDataManagerBase::getSaveFileName(std::string_view base) const {
    return saveFileName(base, currentWorld());
}

bool UserDataManagerBase::loadFile(const std::string& name, const std::function<void(SaveReader&)>& parse) {
    return m_saveStore->load(name, parse);
}

// The result is true only if the named file was written and, while running, the other files were
// too. saveChanges stands before written in the condition, so it still runs after the first write
// has failed.
bool UserDataManagerBase::saveFile(const std::string& name, const SaveWriter& file) {
    if (m_saving == Saving::Suspended)
        return false;
    const bool written = m_saveStore->write(name, file);
    // While a world is starting, the files that are not loaded yet must stay as they are.
    return (m_saving == Saving::Starting || saveChanges()) && written;
}

bool UserDataManagerBase::saveChanges() {
    if (m_saving != Saving::Running)
        return false;
    // All the files are encoded before any of them is written, so they describe the same moment.
    const std::pair<std::string_view, SaveWriter> files[] = {
        {SAVE_FILE_NAME, encodeMain()},
        {SAVE_FILE_UNIT_INFO_NAME, encodeUnits()},
        {SAVE_FILE_LAB_INFO_NAME, encodeResearch()},
        {SAVE_FILE_DEFENCE_FORCE_NAME, encodeSquads()},
        {RecruitInfo::SAVE_FILE_NAME, m_recruit->encode()},
        {ZombieLabInfo::SAVE_FILE_NAME, m_zombieLab->encode()},
        {m_normalBattle->m_fileName, m_normalBattle->encode()},
        {m_heroBattle->m_fileName, m_heroBattle->encode()},
    };
    // The list of worlds is stored under its plain name, while the files below get a name that
    // depends on the current world.
    bool written = m_saveStore->writeIfChanged(std::string(WorldInfo::SAVE_FILE_NAME), m_worlds->encode());
    for (const auto& [base, file] : files)
        written &= m_saveStore->writeIfChanged(getSaveFileName(base), file);
    return written;
}

bool UserDataManagerBase::save() {
    if (m_saving == Saving::Suspended)
        return false;
    const bool written = saveFile(getSaveFileName(SAVE_FILE_NAME), encodeMain());
    // Comes after the write, so a daily reset made here reaches the file with a later save. The
    // stamp and the counters it guards sit in the same file, so loading the older state simply
    // leads to the same reset again.
    checkUpgrade();
    return written;
}

bool UserDataManagerBase::load() {
    return loadFile(getSaveFileName(SAVE_FILE_NAME), [this](SaveReader& file) { decodeMain(file); });
}

// Always writes the newest layout. A field added here needs its version in since, and matching
// reads in decodeMain and readProgress.
SaveWriter UserDataManagerBase::encodeMain() const {
    SaveWriter file(currentVersion);
    for (int slot = 0; slot < slotCount(); ++slot)
        file.writeStringJ(get(slot).str());
    for (const StoredStamp& stored : storedStamps)
        file.writeStamp(m_stamps[static_cast<std::size_t>(stored.stamp)]);
    for (const int id : m_shopOffer.ordinary)
        file.writeSint32(id);
    for (const int id : m_shopOffer.special)
        file.writeSint32(id);

    for (const QuestInfo& quest : m_mainQuests) {
        file.writeStringJ(quest.m_progress.str());
        file.writeSint32(quest.m_step);
    }
    for (const QuestInfo& quest : m_dailyQuests) {
        file.writeStringJ(quest.m_progress.str());
        file.writeSint32(quest.m_claimed);
    }
    // A negative position becomes a huge number when converted to size_t, so one comparison covers
    // both ends. The "0" keeps the field present when there is no current quest.
    const std::size_t guide = getInt(UserStat::GuideQuest);
    file.writeStringJ(guide < m_guideQuests.size() ? m_guideQuests[guide].m_progress.str() : "0");

    file.writeSint32(m_battleBoost.on);
    file.writeSint32(m_battleBoost.level);
    // Seconds are stored as whole milliseconds: 1.5 goes out as 1500, and decodeBattleBoost
    // divides it back to 1.5.
    file.writeSint32(VXInteger(m_battleBoost.remaining * gametime::millisecondsPerSecond).get());
    for (const VXCryptoInteger& balance : m_wallets)
        file.writeStringJ(balance.get().str());
    return file;
}

void UserDataManagerBase::decodeMain(SaveReader& file) {
    for (int slot = 0; slot < slotCount(); ++slot)
        set(slot, file.readStringJ());
    // Needed before the steps below, which use slots such as GuideQuest, Chapter and Costume as
    // positions.
    bringSlotsIntoRange();
    decodeStamps(file);
    m_progressClock = app::FTGetNow();
    decodeShopOffer(file);
    decodeQuests(file);
    decodeBattleBoost(file);
    decodeWallets(file);
    // Time away is paid from this stamp, so one that may be garbage counts as just now.
    if (!file.isSound())
        stamp(Stamp::LastProgress) = app::FTGetNow();

    // The chapter keeps its own copy of the stage. The slot has already been limited to
    // stagesPerChapter - 1, and the Chapter slot must be settled first because it selects the
    // chapter.
    getNowChapter()->currentStage = static_cast<std::int16_t>(getInt(UserStat::Stage));
    setHeroCostume();
    applyStageJumpLimits();
}

// These slots are used as positions in lists and tables.
void UserDataManagerBase::bringSlotsIntoRange() {
    // Slots that count things taken may equal the number of rows, which means that nothing is
    // left. Costume may equal the list size because costumes are numbered from 1 and 0 means none.
    // The guide and costume lists must be filled before loading, or their slots fall to 0.
    const std::pair<UserStat, std::ptrdiff_t> highest[] = {
        {UserStat::BestStage, lastStageIndex},
        {UserStat::AccountRewardsTaken, tables().m_rewardAccountLevel.m_rows},
        {UserStat::SevenDayRewardsTaken, tables().m_reward7Days.m_rows - 1},
        {UserStat::GuideQuest, std::ssize(m_guideQuests) - 1},
        {UserStat::Chapter, chapterCount - 1},
        {UserStat::Stage, stagesPerChapter - 1},
        {UserStat::Costume, std::ssize(m_costumes)},
    };
    // The lower bound is applied last, so an empty list with its limit of -1 gives 0 rather than
    // -1.
    for (const auto& [slot, limit] : highest)
        set(slot, std::max<std::int64_t>(0, std::min<std::int64_t>(get(slot).getInt64(), limit)));
}

void UserDataManagerBase::decodeStamps(SaveReader& file) {
    for (const StoredStamp& stored : storedStamps) {
        // A stamp that the file is too old to hold keeps the value it had before loading.
        if (file.version() >= stored.since)
            stamp(stored.stamp) = file.readStamp();
    }
}

void UserDataManagerBase::decodeShopOffer(SaveReader& file) {
    if (file.version() < since::characterShop)
        return;
    // Reading goes on after an unknown id, so the position stays right for the quests. A single id
    // that is not a known army unit then replaces the whole offer.
    bool allKnown = true;
    for (const std::span<int> ids : {std::span<int>(m_shopOffer.ordinary), std::span<int>(m_shopOffer.special)}) {
        for (int& id : ids) {
            id = file.readSint32();
            allKnown &= dataKindOf(id) == DataKind::Army && tables().has(id);
        }
    }
    if (!allKnown)
        setRndCharacterShop();
}

void UserDataManagerBase::decodeQuests(SaveReader& file) {
    for (QuestInfo& quest : m_mainQuests) {
        quest.m_progress.set(file.readStringJ());
        // The step is kept below the largest int because updateMainQuest reports m_step + 1.
        quest.m_step = std::clamp(file.readSint32(), 0, std::numeric_limits<int>::max() - 1);
        // Goal and reward are worked out from the step, so this has to follow it.
        setMainQuestData(quest);
    }

    if (file.version() >= since::everyDailyQuest) {
        for (QuestInfo& quest : m_dailyQuests)
            readDailyQuest(file, &quest);
    } else {
        using enum eDailyQuestType;
        // Older files held six daily quests in this order, so each record is sent to its quest by
        // type rather than by position.
        static constexpr eDailyQuestType oldOrder[oldDailyQuests] = {Merge, Place, Subway, WorldBoss, Return, AllDone};
        for (const eDailyQuestType type : oldOrder)
            readDailyQuest(file, elementAt(m_dailyQuests, type));
    }

    // The goals of the guide depend on the slots just read.
    initGuideQuest();
    // initGuideQuest has just rebuilt the list, so the stored progress can only be put in now. The
    // text is read even without a current quest, to stay in step with the file.
    const std::string guideProgress = file.readStringJ();
    if (QuestInfo* quest = currentGuideQuest())
        quest->m_progress.set(guideProgress);
}

void UserDataManagerBase::decodeBattleBoost(SaveReader& file) {
    m_battleBoost.on = file.readSint32() != 0;
    m_battleBoost.level = file.readSint32();
    m_battleBoost.remaining = static_cast<float>(file.readSint32()) / gametime::millisecondsPerSecond;
    // A boost that is off leaves the battle's speed untouched. Level 2 and above give the fastest
    // speed, lower levels the fast one.
    if (m_battleBoost.on) {
        neighbour::battle().setSpeed(m_battleBoost.level > 1 ? BattleSpeed::Fastest : BattleSpeed::Fast);
        neighbour::battle().resetTimeScale();
    }
}

void UserDataManagerBase::decodeWallets(SaveReader& file) {
    if (file.version() < since::wallets) {
        for (int index = 0; index < walletsInOldSlots; ++index)
            m_wallets[index].set(std::max(get(UserStat::OldWallets + index), VXInteger()));
        wallet(Wallet::SkillStone).set(std::max(get(UserStat::OldSkillStones), VXInteger()));
    } else {
        // Files from version 9 up to golden keys end before that wallet, which then keeps its
        // earlier balance. This relies on GoldenKey being the last wallet.
        const Wallet end = file.version() >= since::goldenKeys ? Wallet::Count : Wallet::GoldenKey;
        for (int index = 0; index < static_cast<int>(end); ++index)
            m_wallets[index].set(readBalance(file));
    }
    for (int index = 0; index < walletsInOldSlots; ++index)
        get(UserStat::OldWallets + index).setString();
}

// Walks the fields in the order that decodeMain reads them, skipping all but two.
UserDataManagerBase::Progress UserDataManagerBase::readProgress(const rt::Bytes& stored) {
    // Works on the given bytes alone, so a save can be examined without changing the player in
    // memory.
    const SaveImage image(stored);
    SaveReader file(image);
    std::vector<VXInteger> slots;
    for (int slot = 0; slot < static_cast<int>(UserStat::Count); ++slot)
        slots.emplace_back(file.readStringJ());
    Progress progress;
    progress.bestStage = static_cast<int>(
        std::clamp<std::int64_t>(slots[static_cast<std::size_t>(UserStat::BestStage)].getInt64(), 0, lastStageIndex));
    // Before version 9 the jewels were among the slots, so the rest of the file need not be
    // walked.
    if (file.version() < since::wallets) {
        progress.jewels =
            std::max(slots[static_cast<std::size_t>(UserStat::OldWallets) + static_cast<std::size_t>(Wallet::Jewel)],
                     VXInteger());
        return progress;
    }
    for (const StoredStamp& stored : storedStamps) {
        if (file.version() >= stored.since)
            file.readStamp();
    }
    // Made only for its sizes, so the number of ids skipped follows the type.
    const CharacterShopOffer offer;
    for (std::size_t id = 0; id < offer.ordinary.size() + offer.special.size(); ++id)
        file.readSint32();
    const int dailyQuests = file.version() >= since::everyDailyQuest ? VXExcel("daily_quest").m_rows : oldDailyQuests;
    // Main and daily quests are both stored as a text and a number, so one loop passes over both.
    // The rows are counted from the tables because the quest lists get one entry per row.
    for (int quest = 0; quest < tables().m_mainQuest.m_rows + dailyQuests; ++quest) {
        file.readStringJ();
        file.readSint32();
    }
    file.readStringJ(); // the guide's progress
    constexpr int battleBoostFields = 3;
    for (int field = 0; field < battleBoostFields; ++field)
        file.readSint32();
    readBalance(file); // gold
    progress.jewels = readBalance(file);
    return progress;
}
