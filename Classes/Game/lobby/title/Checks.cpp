/*
 * Checks that the game's tables and save files are whole, and words the report the player sees
 * when a damaged save was replaced or lost. Tables carry a CRC in their last four bytes: the
 * packaged ones are checked in one go, the downloadable ones one per call of drawCheckData, with
 * m_checkedFiles as the position. Save files go through SaveImage, which knows their version and
 * checksum. savedFilesCheck packs the rules for saves into a pair of functions for the storage
 * layer, and fallbackReport turns that layer's result into text.
 */
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/save/SaveFile.h"
#include "Game/lobby/LobbyTitle.h"
#include "Game/services/PGLogin.h"
#include "content/art/title/title.h"
#include "content/strings/measure.h"
#include "content/strings/title.h"
#include "engine/core/VXFile.h"
#include "engine/graphics/ScopedState.h"
#include "runtime/Log.h"
#include "runtime/storage/Settings.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

// Names without folder or extension; isTableSound adds both. A name listed here without its file
// makes checkCRC_ResFile fail.
constexpr std::string_view packagedTables[] = {"active_skill",
                                               "base_data",
                                               "chapter_info",
                                               "character_shop",
                                               "chargeshop",
                                               "daily_quest",
                                               "defence_force",
                                               "defence_force_ani",
                                               "defence_force_hero",
                                               "defence_force_hero_header",
                                               "etc_skill",
                                               "extra_item",
                                               "guide_quest0",
                                               "guide_quest1",
                                               "guide_quest2",
                                               "hero",
                                               "lab_battle",
                                               "lab_produce",
                                               "lab_snorter",
                                               "main_quest",
                                               "money",
                                               "normal_merge",
                                               "package_shop",
                                               "passive_skill",
                                               "recruit",
                                               "reward_7days",
                                               "reward_account_level",
                                               "reward_return",
                                               "share_boss",
                                               "special_merge",
                                               "subway",
                                               "unit",
                                               "unit_enchant",
                                               "unit_enchant_header",
                                               "unit_evo",
                                               "unit_extra_evo",
                                               "unit_grade",
                                               "worldboss_reward",
                                               "zombielab"};

// Each chapter's elite table and its plain one follow these.
constexpr std::string_view downloadableTables[] = {"hero",
                                                   "hero_enchant",
                                                   "hero_evolution",
                                                   "hero_combo",
                                                   "zombie",
                                                   "active_skill",
                                                   "passive_skill",
                                                   "unit",
                                                   "unit_enchant",
                                                   "unit_evolution",
                                                   "upgrade_base",
                                                   "hero_gear",
                                                   "equip_enchant",
                                                   "equip_evolution",
                                                   "armor_car",
                                                   "extra_item",
                                                   "money",
                                                   "etc_skill",
                                                   "account_level",
                                                   "base_unit",
                                                   "gold_storage",
                                                   "content_open",
                                                   "main_quest",
                                                   "event_quest",
                                                   "camp_mission",
                                                   "daily_quest",
                                                   "rescue_mission",
                                                   "guard_mission",
                                                   "chase_mission",
                                                   "escape_mission",
                                                   "camp_battle",
                                                   "support_shop_point",
                                                   "cell_shop_point",
                                                   "first_paid",
                                                   "chain_paid",
                                                   "gear_set",
                                                   "subway",
                                                   "guild_boss"};
constexpr int downloadableChapters = 9;
constexpr int namedDownloads = std::size(downloadableTables);
// Each chapter adds two tables, so this is 38 + 2 * 9 = 56. The progress text and the end of the
// check both rely on it matching what downloadableTable can name.
constexpr int downloadCount = namedDownloads + 2 * downloadableChapters;

// Maps a position in the check to a table name, first through the fixed list and then through the
// chapters. It has no upper bound of its own, so callers must stay below downloadCount.
std::string downloadableTable(int index) {
    if (index < namedDownloads)
        return std::string(downloadableTables[index]);
    index -= namedDownloads;
    // Past the fixed names, even positions are elite tables and odd ones plain, with chapters
    // counted from 0. Index 38 gives chapter0_elite, 39 gives chapter0, and 55, the last, gives
    // chapter8.
    return fmt::format("chapter{}{}", index / 2, index % 2 == 0 ? "_elite" : "");
}

bool isTableSound(std::string_view name) {
    constexpr std::size_t crcSize = sizeof(std::uint32_t);
    // A file that cannot be read becomes an empty one, which then fails the size test below, so
    // missing and damaged tables end the same way.
    const rt::Bytes file = VXFile::readResource(fmt::format("{}.dat", name), "res/Data/").value_or(rt::Bytes{});
    const rt::ByteView all(file);
    // The size is tested first because last() and the subtraction both need at least four bytes.
    // The checksum covers everything ahead of those four bytes and not itself.
    if (all.size() >= crcSize &&
        ByteReader(all.last(crcSize)).readUint32() == VXFile::crc32(all.first(all.size() - crcSize)))
        return true;
    rt::log::error("The table {} is missing or damaged", name);
    return false;
}

// Older files have no checksum.
int firstCheckedVersion(std::string_view name) {
    // The first version of each kind of file that carries a checksum. Raising one of these numbers
    // lets more old files through without a check.
    constexpr int mainFileChecksSince = 3;
    constexpr int unitFileChecksSince = 2;
    constexpr int otherFilesCheckSince = 1;
    if (name == UserDataManagerBase::SAVE_FILE_NAME)
        return mainFileChecksSince;
    return name == UserDataManagerBase::SAVE_FILE_UNIT_INFO_NAME ? unitFileChecksSince : otherFilesCheckSince;
}

// The header, the version and the checksum.
constexpr std::size_t smallestSaveFile = 8;

// Files older than their checksum pass as long as there is something in them; a file that is not there is new.
bool isSaveSound(std::string_view name) {
    // A new player has no save files yet, so absence must not count as damage.
    if (!VXFile::Instance()->findApplicationData(name))
        return true;
    // A file that exists but cannot be read turns into no bytes and is caught by the size test,
    // unlike the missing file above.
    const rt::Bytes stored = VXFile::readFromDownloadFolder(name).value_or(rt::Bytes{});
    const SaveImage image(stored);
    // The size is tested before the image is asked for anything. A main save of version 2 passes
    // on size alone, while one of version 3 also needs a matching checksum.
    return stored.size() >= smallestSaveFile && (image.version() < firstCheckedVersion(name) || image.hasValidCrc());
}

// Strips the download folder from a path, and gives an empty name for a path outside it. The
// result points into the argument, so it must not outlive it.
std::string_view saveNameOf(std::string_view path) {
    return path.starts_with(VXFile::downloadFolder) ? path.substr(VXFile::downloadFolder.size()) : std::string_view();
}

// The backup leaves out the decks that the game builds anew, but the game reads them back too.
constexpr std::string_view decksOutsideTheBackup[] = {"mrgtSlotHero.dat", "mrgtSlotInfi.dat", "mrgtSlotWorldBoss.dat"};
// Each deck above has a file for every world, so three decks and three worlds make nine names for
// isReadBack to recognise.
constexpr int worldCount = 3;

// The settings have a check of their own, as they are read before the title.
bool isReadBack(std::string_view path) {
    const std::string_view name = saveNameOf(path);
    // The backup list is the main source, so a file added to it is claimed here without further
    // change. A deck kept out of it has to be added to decksOutsideTheBackup.
    if (std::ranges::find(PGLogin::m_cloudFiles, name) != PGLogin::m_cloudFiles.end())
        return true;
    return std::ranges::any_of(decksOutsideTheBackup, [&](std::string_view deck) {
        for (int world = 0; world < worldCount; ++world) {
            // Names are built by saveFileName, the same helper for each world, so the pattern of
            // the world's number is not repeated here.
            if (name == saveFileName(deck, world))
                return true;
        }
        return false;
    });
}

// Every version that the game writes has its checksum.
bool isWrittenSound(std::string_view, rt::ByteView bytes) {
    // This is stricter than isSaveSound: the header must be there and no version is excused from
    // its checksum. An old file without one can therefore pass there and fail here.
    const SaveImage image(rt::Bytes(bytes.begin(), bytes.end()));
    return bytes.size() >= smallestSaveFile && image.hasHeader() && image.hasValidCrc();
}

struct PartOfGame {
    std::string_view name; // the start of the file's name; a world's number may follow
    int text;
};

// The first entry that the name starts with wins. The full names keep the dot, so
// "marrowgate2.dat" does not also catch "marrowgate2_unit.dat". "mrgtSlot" is deliberately short
// and covers every deck.
constexpr PartOfGame partsOfGame[] = {
    {"marrowgate2_unit.dat", str::title::partUnits},   {"marrowgate2_defenceforce.dat", str::title::partPosts},
    {"marrowgate2_lab.dat", str::title::partResearch}, {"marrowgate2_rec.dat", str::title::partRecruits},
    {"marrowgate2.dat", str::title::partProgress},     {"mrgtSlot", str::title::partDecks},
    {"ZombieLabInfo.dat", str::title::partZombieLab},  {"zoneinfo.dat", str::title::partWorldMap},
    {"settings.json", str::title::partOptions},
};

std::string partOfGame(std::string_view path) {
    // If the path has no slash, rfind gives npos, and adding 1 wraps it to 0, so the whole path is
    // taken as the name.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    for (const PartOfGame& part : partsOfGame) {
        if (name.starts_with(part.name))
            return uiText(part.text);
    }
    // A file that no entry matches is reported by its own name, so it is never left out.
    return std::string(name);
}

// Picks the largest unit of which at least two have passed, and drops the remainder. 119 seconds
// stay seconds, 120 become 2 minutes, 7199 are still 119 minutes, and 172800 become 2 days.
std::string ageText(std::chrono::seconds age) {
    constexpr std::int64_t minute = 60;
    constexpr std::int64_t hour = 60 * minute;
    constexpr std::int64_t day = 24 * hour;
    const std::int64_t seconds = age.count();
    if (seconds < 2 * minute)
        return fmt::format("{}{}", seconds, uiText(str::measure::seconds));
    if (seconds < 2 * hour)
        return fmt::format("{}{}", seconds / minute, uiText(str::measure::minutes));
    if (seconds < 2 * day)
        return fmt::format("{}{}", seconds / hour, uiText(str::measure::hours));
    return fmt::format("{}{}", seconds / day, uiText(str::measure::daysLeft));
}

// Damaged settings that nothing could stand in for are not read at all.
std::string withoutCopy(const rt::Fallback& fallback) {
    // One damaged file other than the settings is enough for the graver message; the one about
    // options is for when the settings alone are hit.
    const bool onlySettings = std::ranges::all_of(
        fallback.damaged, [](const rt::Fallback::Damaged& file) { return file.path == rt::Settings::fileName; });
    return uiText(onlySettings ? str::title::optionsReset : str::title::noSoundCopy);
}

} // namespace

bool LobbyTitle::checkCRC_ResFile() {
    // Stops at the first bad table, so the log names that one and not those after it.
    return std::ranges::all_of(packagedTables, isTableSound);
}

bool LobbyTitle::checkCRC_SaveFile() {
    // Reads the files in the download folder anew and does not look at what is already loaded.
    return std::ranges::all_of(PGLogin::m_cloudFiles, isSaveSound);
}

// Builds the check from two functions: claims says which files it is responsible for, and isSound
// judges the bytes of one of them.
rt::FileCheck LobbyTitle::savedFilesCheck(const SaveStore::Files& notReadWhole) {
    // The files that the loaders refused are damaged as they are, though a copy of the same name may be sound.
    const auto isSound = [notReadWhole](std::string_view path, rt::ByteView bytes) {
        const auto refused = notReadWhole.find(std::string(saveNameOf(path)));
        // The bytes are compared as well as the name. Without that, an older sound copy would be
        // turned down just because the current file of that name was refused.
        const bool isRefused = refused != notReadWhole.end() && std::ranges::equal(refused->second, bytes);
        return !isRefused && isWrittenSound(path, bytes);
    };
    return {.claims = isReadBack, .isSound = isSound};
}

// Builds up to three lines: the damaged parts, then the age of the copy used or the lack of one,
// and last the names under which damaged files were kept.
std::string LobbyTitle::fallbackReport(const rt::Fallback& fallback) {
    std::vector<std::string> parts;
    std::vector<std::string> kept;
    for (const rt::Fallback::Damaged& file : fallback.damaged) {
        // Several files can belong to one part, such as the decks of three worlds, and the player
        // should read that part once. The search keeps the order in which the parts were found.
        if (std::string part = partOfGame(file.path); std::ranges::find(parts, part) == parts.end())
            parts.push_back(std::move(part));
        // Beside the file, so its name is enough.
        if (!file.keptAs.empty())
            kept.push_back(file.keptAs.substr(file.keptAs.rfind('/') + 1));
    }
    const std::string separator = uiText(str::title::listSeparator);
    std::string report = uiText(str::title::damagedParts, fmt::format("{}", fmt::join(parts, separator)));
    report += '\n';
    report += fallback.restored ? uiText(str::title::olderCopyUsed, ageText(fallback.age)) : withoutCopy(fallback);
    if (!kept.empty()) {
        // One file and several files have separate texts, as the sentence differs between them.
        const int keptText = kept.size() == 1 ? str::title::damagedKept : str::title::damagedKeptMany;
        report += '\n' + uiText(keptText, fmt::format("{}", fmt::join(kept, separator)));
    }
    return report;
}

// Checks a single table per call, so the progress can be drawn between tables instead of the
// screen standing still for all 56.
void LobbyTitle::drawCheckData() {
    if (!isTableSound(downloadableTable(m_checkedFiles))) {
        // The counter is not advanced for a bad table, so the position still points at it when the
        // download is started.
        doButtonDownloadDataFile();
        return;
    }
    ++m_checkedFiles;
    drawCheckProgress(downloadCount);
    // The step has to change here, as another call would ask downloadableTable for index 56, which
    // is past the last chapter.
    if (m_checkedFiles >= downloadCount)
        m_step = TitleStep::CheckResources;
}

// Needs a total above zero, as it divides by it.
void LobbyTitle::drawCheckProgress(int total) {
    namespace progress = art::title::progress;
    VXGraphics* g = m_graphics;
    const std::string text = fmt::format("Check File {} / {}", m_checkedFiles, total);
    // The shadow and the text are separate objects of one caption, so both must get the same
    // string.
    for (const int object : {progress::captionShadow, progress::captionText})
        g->setObjStr(m_titleAni, progress::row, progress::caption, object, text);

    g->drawAniOneObjCenter(m_titleAni, progress::row, progress::bar, progress::barTrack);
    {
        const HITRECT& bar = g->requireHitRect(m_titleAni, progress::row, progress::bar);
        // Both numbers are cast first, because an integer division would give 0 until the last
        // file.
        const float done = static_cast<float>(m_checkedFiles) / static_cast<float>(total);
        // The full bar is drawn but clipped to the finished share: with 14 of 56 files done, a
        // quarter of its width shows. The rectangle is relative to the screen's centre, hence the
        // added centre coordinates.
        const ScopedClip filled(g, g->m_centerX + bar.x, g->m_centerY + bar.y, bar.width * done, bar.height);
        g->drawAniOneObjCenter(m_titleAni, progress::row, progress::bar, progress::barFill);
    }
    // Drawn once the block with the clip has ended, so the caption is not cut off with the bar.
    g->drawAniOneFrameCenter(m_titleAni, progress::row, progress::caption);
}
