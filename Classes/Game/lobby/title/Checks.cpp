#include "Game/data/UserDataManager.h"
#include "Game/data/save/SaveFile.h"
#include "Game/lobby/LobbyTitle.h"
#include "Game/services/PGLogin.h"
#include "content/art/title/title.h"
#include "engine/core/VXFile.h"
#include "engine/graphics/ScopedState.h"
#include "runtime/Log.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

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
constexpr int downloadCount = namedDownloads + 2 * downloadableChapters;

std::string downloadableTable(int index) {
    if (index < namedDownloads)
        return std::string(downloadableTables[index]);
    index -= namedDownloads;
    return fmt::format("chapter{}{}", index / 2, index % 2 == 0 ? "_elite" : "");
}

bool isTableSound(std::string_view name) {
    constexpr std::size_t crcSize = sizeof(std::uint32_t);
    const rt::Bytes file = VXFile::readResource(fmt::format("{}.dat", name), "res/Data/").value_or(rt::Bytes{});
    const rt::ByteView all(file);
    if (all.size() >= crcSize &&
        ByteReader(all.last(crcSize)).readUint32() == VXFile::crc32(all.first(all.size() - crcSize)))
        return true;
    rt::log::error("The table {} is missing or damaged", name);
    return false;
}

// Older files have no checksum.
int firstCheckedVersion(std::string_view name) {
    constexpr int mainFileChecksSince = 3;
    constexpr int unitFileChecksSince = 2;
    constexpr int otherFilesCheckSince = 1;
    if (name == UserDataManagerBase::SAVE_FILE_NAME)
        return mainFileChecksSince;
    return name == UserDataManagerBase::SAVE_FILE_UNIT_INFO_NAME ? unitFileChecksSince : otherFilesCheckSince;
}

bool isSaveSound(std::string_view name) {
    const SaveImage image(VXFile::readFromDownloadFolder(name).value_or(rt::Bytes{}));
    return image.version() < firstCheckedVersion(name) || image.hasValidCrc();
}

} // namespace

bool LobbyTitle::checkCRC_ResFile() {
    return std::ranges::all_of(packagedTables, isTableSound);
}

bool LobbyTitle::checkCRC_SaveFile() {
    return std::ranges::all_of(PGLogin::m_cloudFiles, isSaveSound);
}

void LobbyTitle::drawCheckData() {
    if (!isTableSound(downloadableTable(m_checkedFiles))) {
        doButtonDownloadDataFile();
        return;
    }
    ++m_checkedFiles;
    drawCheckProgress(downloadCount);
    if (m_checkedFiles >= downloadCount)
        m_step = TitleStep::CheckResources;
}

void LobbyTitle::drawCheckProgress(int total) {
    namespace progress = art::title::progress;
    VXGraphics* g = m_graphics;
    const std::string text = fmt::format("Check File {} / {}", m_checkedFiles, total);
    for (const int object : {progress::captionShadow, progress::captionText})
        g->setObjStr(m_titleAni, progress::row, progress::caption, object, text);

    g->drawAniOneObjCenter(m_titleAni, progress::row, progress::bar, progress::barTrack);
    {
        const HITRECT& bar = g->requireHitRect(m_titleAni, progress::row, progress::bar);
        const float done = static_cast<float>(m_checkedFiles) / static_cast<float>(total);
        const ScopedClip filled(g, g->m_centerX + bar.x, g->m_centerY + bar.y, bar.width * done, bar.height);
        g->drawAniOneObjCenter(m_titleAni, progress::row, progress::bar, progress::barFill);
    }
    g->drawAniOneFrameCenter(m_titleAni, progress::row, progress::caption);
}
