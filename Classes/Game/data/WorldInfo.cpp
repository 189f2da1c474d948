/*
 * Keeps what the world map shows of the worlds. The zone table supplies the settings, and a save
 * file can then replace the open flags. For time away, each world's stored main and research files
 * are read without loading them into the player data, and from them come the stages reached and
 * the gold earned. Ranks are fetched by a separate job, which is held back while one is running or
 * the last success is recent.
 */
#include "Game/data/WorldInfo.h"

#include "Game/data/GameTables.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/decks/Boards.h"
#include "Game/data/decks/RankingWorker.h"
#include "Game/data/links/Neighbours.h"
#include "Game/data/save/SaveFile.h"
#include "content/tables/zone.h"
#include "engine/core/VXFile.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr std::uint8_t fileVersion = 0;
// One byte for the open flag of each world and one for the golden key reward.
constexpr int fileFieldBytes = worldCount + 1;
constexpr int secondsBetweenFetches = 3601;
constexpr int firstRankingBoard = 24;

std::optional<SaveImage> readWorldFile(std::string_view base, int world) {
    std::optional<rt::Bytes> stored = VXFile::readFromDownloadFolder(saveFileName(base, world));
    return stored ? std::optional(SaveImage(std::move(*stored))) : std::nullopt;
}

// What the current world's research would give at the level that another world's file holds.
int storedBonus(const SaveImage& researchFile, const UserDataManagerBase& user, LabResearch which) {
    SaveReader file(researchFile);
    const int position = static_cast<int>(which);
    const LabInfo* research = user.research(which);
    // The file begins with its number of levels; one that ends before this research gives no
    // bonus.
    if (!research || file.readSint32() <= position)
        return 0;
    // The levels follow in order of research number, four bytes each, so position 3 skips 12
    // bytes.
    file.skip(position * static_cast<int>(sizeof(std::int32_t)));
    const int level = std::min(file.readSint32(), research->getInt(ResearchStat::MaxLevel));
    return level > 0 ? research->effectAt(level) : 0;
}

ZoneProgress readProgress(const SaveImage& mainFile) {
    SaveReader file(mainFile);
    Stat slots(UserStat::Count);
    // All slots are read, though few are used, because the stamps come after them in the file.
    for (int slot = 0; slot < slots.slotCount(); ++slot)
        slots.set(slot, file.readStringJ());
    // The first stamps are stored in the order of their numbers.
    file.skip(static_cast<int>(Stamp::LastProgress) * static_cast<int>(sizeof(std::uint64_t)));
    const _FILETIME leftTime = file.readStamp();
    // A damaged file's stamp could pay for years away.
    return {.leftTime = file.isSound() ? leftTime : app::FTGetNow(),
            .bestStage = std::clamp(slots.getInt(UserStat::BestStage), 0, lastStageIndex),
            .chapter = std::clamp(slots.getInt(UserStat::Chapter), 0, chapterCount - 1),
            .stage = std::clamp(slots.getInt(UserStat::Stage), 0, stagesPerChapter - 1),
            .accountLevel = slots.getInt(UserStat::AccountLevel)};
}

} // namespace

// Starting a day back keeps the wait between fetches from holding up the first one.
WorldInfo::WorldInfo(UserDataManagerBase& user) : m_lastFetch(gametime::dayAgo()), m_user(user) {
    init();
}

// Sets the open flags back to the table's values, so a load has to come after it.
void WorldInfo::init() {
    namespace column = table::zone;
    const VXExcel rows("zone");
    for (int index = 0; ZoneInfo & zone : m_zones) {
        zone.index = index++;
        const DataRow row(rows, zone.index);
        zone.open = row[column::open] != 0;
        zone.spare = row[column::spare];
        zone.keyPrice = row[column::keyPrice];
        zone.goldItem = row[column::goldItem];
        zone.goldFactor = row[column::goldFactor];
        // The slots' columns lie side by side: slot 3 is read from slot0Stage + 3.
        for (int slot = 0; int& stage : zone.deckSlotStage)
            stage = row[column::slot0Stage + slot++];
    }
}

bool WorldInfo::load() {
    bool complete = false;
    m_user.loadFile(std::string(SAVE_FILE_NAME), [&](SaveReader& file) {
        // Checked before the first read, so a file that is too short leaves the flags as they
        // were.
        complete = file.expect(fileFieldBytes);
        if (!complete)
            return;
        for (ZoneInfo& zone : m_zones)
            zone.open = file.readUint8() != 0;
        m_goldenKeyRewardGiven = file.readUint8() != 0;
    });
    return complete;
}

bool WorldInfo::save() {
    return m_user.saveFile(std::string(SAVE_FILE_NAME), encode());
}

// The order has to match load: the open flags by world, then the reward flag.
SaveWriter WorldInfo::encode() const {
    SaveWriter file(fileVersion);
    for (const ZoneInfo& zone : m_zones)
        file.writeUint8(zone.open);
    file.writeUint8(m_goldenKeyRewardGiven);
    return file;
}

void WorldInfo::loadOffLineData() {
    for (ZoneInfo& zone : m_zones) {
        ZoneProgress& progress = zone.progress = estimateProgress(zone);
        progress.offlineGold.setString();
        // Positions count from 0 but are shown from 1: position 41 with a best of 99 reads
        // "Stage:42/100".
        if (zone.index != currentWorld())
            progress.text = fmt::format("Stage:{}/{}", progress.reachedPosition + 1, progress.bestStage + 1);
    }
}

ZoneProgress WorldInfo::estimateProgress(const ZoneInfo& zone) const {
    const auto researchFile = readWorldFile(UserDataManagerBase::SAVE_FILE_LAB_INFO_NAME, zone.index);
    const auto mainFile = readWorldFile(UserDataManagerBase::SAVE_FILE_NAME, zone.index);
    // With either file missing, the estimate is all zeros.
    if (!researchFile || !mainFile)
        return {};

    ZoneProgress progress = readProgress(*mainFile);
    // A stamp later than the clock counts as no time away, and a long absence is cut to the
    // maximum.
    const std::int64_t minutes = std::clamp<std::int64_t>(
        gametime::secondsSince(progress.leftTime) / app::secondsPerMinute, 0, offline::mostMinutes);
    const int stages = offline::stageCount(minutes, storedBonus(*researchFile, m_user, LabResearch::OfflineStages));
    const offline::Run run = offline::run(stageIndex(progress.chapter, progress.stage), progress.bestStage, stages);
    // Three of the twelve hours give 180 * 100 / 720 = 25.
    progress.offlinePercent = static_cast<int>(minutes * 100 / offline::mostMinutes);
    progress.startPosition = run.first;
    progress.reachedPosition = run.end;
    progress.overflowStages = run.repeats;
    // A shorter absence brings no gold, though its stages are still worked out above.
    if (minutes >= offline::leastMinutes)
        progress.offlineGold =
            offline::gold(run, storedBonus(*researchFile, m_user, LabResearch::OfflineGold), zone.goldFactor);
    return progress;
}

void WorldInfo::doGetRanking() {
    // The absolute value matters when the clock is set back: a last fetch far in the future does
    // not block new ones until then.
    const bool isRecent = std::abs(gametime::secondsSince(m_lastFetch)) < secondsBetweenFetches;
    if (m_fetching || isRecent || !neighbour::online().isSignedIn())
        return;
    // The job gets its own copy of the flags, so a change to the zones meanwhile does not affect
    // which worlds it asks for.
    std::array<bool, worldCount> isOpen{};
    std::ranges::transform(m_zones, isOpen.begin(), &ZoneInfo::open);
    const auto fetch = [this, isOpen](const LeaderboardLink& client, RankingCall& call) {
        call.changes.push_back([this] {
            for (ZoneInfo& zone : m_zones)
                zone.ranking = {};
        });
        for (int world = 0; world < worldCount; ++world) {
            // Closed worlds are skipped, and the first failed request ends the job. World 2 asks
            // with number 26.
            if (isOpen[world] && !client.getOnePlayerRankingToast(call, board::stage, call.playerId,
                                                                  m_zones[world].ranking, firstRankingBoard + world))
                return false;
        }
        return true;
    };
    m_fetching = true;
    // Any outcome allows a new job, but only a success restarts the wait, so a failed fetch can be
    // repeated at once.
    startRankingJob(fetch, [this](RankingOutcome outcome) {
        m_fetching = false;
        if (outcome == RankingOutcome::Succeeded)
            m_lastFetch = app::FTGetNow();
    });
}
