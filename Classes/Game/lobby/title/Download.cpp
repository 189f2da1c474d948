/*
 * Draws the title's download states and its server choice. The question state adds up the
 * resources newer than the player's, gives their size in a popup and waits for an answer. The
 * download state fetches one settings file, going from request to waiting to reading over several
 * frames, then returns to the title. The Excel tables may be freed meanwhile, so success and
 * failure both leave through leaveDownload, which loads them again.
 */
#include "content/strings/download.h"
#include "Game/data/GameTables.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/LobbyTitle.h"
#include "Game/lobby/PopupManager.h"
#include "content/art/title/title.h"
#include "engine/core/VXDownloadManager.h"
#include "engine/core/VXFile.h"
#include "engine/graphics/VXGraphics.h"
#include "runtime/Services.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/storage/Settings.h"

#include <fmt/format.h>

namespace {

// LobbyTitle::setState puts the step back to 0, so the first step has to keep the value 0.
enum class DownloadStep { Begin = 0, Request = 1, Await = 99, Read = 100 };
enum class QuestionStep { Ask, Asked };

constexpr std::string_view settingsFile = "settings.dat";

void requestSettings() {
    const std::string origin = rt::settings().getString("CONTENT_SERVER");
    VXDownloadManager::Instance()->download(fmt::format("{}/ashcombvale/{}", origin, settingsFile),
                                            fmt::format("{}{}", VXFile::downloadFolder, settingsFile),
                                            rt::settings().getString("CONTENT_CREDENTIAL", "kelm:vtqe5316"),
                                            settingsFile);
}

void readSettings() {
    if (const VXExcel settings("settings"); !settings.m_cells.empty())
        userData().m_account.settingsValue = settings.getInt(0, 0);
}

// Nothing when the player has every resource.
std::optional<double> sizeOfNewerResources() {
    // Has no value until a newer resource turns up, so one of size 0 still counts. With the player
    // at version 3 and resources of versions 3, 4 and 5 sized 10, 20 and 30, the result is 50.
    std::optional<double> size;
    for (const VXDownloadManager::Resource& resource : VXDownloadManager::Instance()->m_resources) {
        if (resource.version > userData().m_account.resourceVersion)
            size = size.value_or(0) + resource.size;
    }
    return size;
}

} // namespace

void LobbyTitle::drawCheckResFile() {
    if (sizeOfNewerResources())
        setState(TitleState::DownloadQuestion);
    else
        m_step = TitleStep::Stopped;
}

void LobbyTitle::doButtonDownloadDataFile() {
    m_checkedFiles = 0;
    setState(TitleState::Download);
    m_downloadInfo.load("downloadfileinfo");
    tables().freeExcelData();
    // Tells leaveDownload that the tables have to be loaded again.
    m_tablesFreed = true;
}

void LobbyTitle::drawStateDownloadFiles() {
    namespace progress = art::title::progress;
    drawPicture();
    drawLogo();
    lobbyRoot().drawLoading();
    m_graphics->drawAniOneObjCenter(m_titleAni, progress::row, progress::bar, progress::barTrack);

    switch (m_step.as<DownloadStep>()) {
    case DownloadStep::Begin: m_step = DownloadStep::Request; break;
    case DownloadStep::Request:
        requestSettings();
        m_step = DownloadStep::Await;
        break;
    case DownloadStep::Await:
        // Asked again each frame until the manager is idle; only then does its failure flag decide
        // whether there is a file to read.
        if (VXDownloadManager::Instance()->m_busy)
            break;
        if (VXDownloadManager::Instance()->m_failed)
            leaveDownload();
        else
            m_step = DownloadStep::Read;
        break;
    case DownloadStep::Read:
        readSettings();
        leaveDownload();
        break;
    }
}

void LobbyTitle::leaveDownload() {
    // The flag is cleared as it is tested, so the tables load once for each time they were freed.
    if (std::exchange(m_tablesFreed, false))
        tables().loadExcelData();
    setState(TitleState::Title);
    // Has to follow setState, which puts the step back to 0 and would send the title through its
    // checks again.
    m_step = TitleStep::TouchToStart;
}

void LobbyTitle::drawDownloadPopup() {
    constexpr double bytesPerMegabyte = 1'000'000;
    drawPicture();
    // Once the question is up there is no size to work out, and the method draws just the picture
    // behind the popup.
    const std::optional<double> size = m_step == QuestionStep::Ask ? sizeOfNewerResources() : std::nullopt;
    if (!size)
        return;
    VXDownloadManager::Instance()->m_totalBytes = *size;
    const VXExcel texts(fmt::format("string_title_{}", languageCode(m_graphics->m_language)));
    // Decimal megabytes with one digit: 12,345,678 bytes read as 12.3.
    const std::string megabytes = fmt::format("{:.1f}", *size / bytesPerMegabyte);
    PopupManager* popup = PopupManager::Instance();
    popup->ask(fillConversion(texts.getString(str::download::question), megabytes), [this] { doButtonGoDownload(); });
    popup->setButtonAction1([this] { doButtonCacelDownload(); });
    m_step = QuestionStep::Asked;
}

void LobbyTitle::doButtonCacelDownload() {
    rt::frameLoop().quit();
}

void LobbyTitle::drawSelectServer() {
    constexpr TextButtonStyle style{.size = 0.8f, .boxColor = 0x008000, .pressedBoxColor = 0xff0000};
    constexpr std::pair<std::string_view, float> servers[] = {
        {"REAL SERVER", -200}, {"NPC  SERVER", 0}, {"STAGE  SERVER", 100}};
    constexpr float resetOffset = 200;
    VXGraphics* g = m_graphics;
    // Offsets count downwards from the centre before scaling: at a scale of 0.5, -200 lands 100
    // above it.
    const auto at = [g](float offset) { return rt::Vec2{g->m_centerX, g->m_centerY + offset * g->m_scale}; };

    fillScreen(rgb::black);
    for (const auto& [name, offset] : servers)
        g->drawButton(name, style, at(offset), [this] { setState(TitleState::Logo); });
    g->drawButton(fmt::format("RESET RES  Ver :{}", userData().m_account.resourceVersion), style, at(resetOffset), [] {
        // At version 0, every resource with a version above 0 counts as newer again in
        // sizeOfNewerResources.
        userData().m_account.resourceVersion = 0;
        userData().saveRVersion();
    });
}
