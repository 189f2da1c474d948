/*
 * Takes the player from the title picture into the game. drawStateTitle runs one step a frame:
 * account and cloud backup first, then the tables, then the save files, then the wait for a touch.
 * Steps hand over by setting m_step, and popup buttons do the same from their callbacks. A tap
 * checks the connection and the app's version before the start is accepted. A restored backup goes
 * to Accepted directly, past the checks and the touch.
 */
#include "Game/battle/GameManager.h"
#include "Game/data/GameTables.h"
#include "Game/data/Options.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/links/Neighbours.h"
#include "Game/data/save/SaveFile.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/LobbyTitle.h"
#include "Game/lobby/PopupManager.h"
#include "Game/services/PGLogin.h"
#include "content/art/title/title.h"
#include "content/strings/title.h"
#include "engine/core/VXFile.h"
#include "engine/core/VXSound.h"
#include "engine/core/VXUtil.h"
#include "engine/graphics/ScopedState.h"
#include "engine/platform/VX.h"
#include "runtime/Log.h"
#include "runtime/Services.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/storage/Settings.h"

#include <algorithm>
#include <initializer_list>

namespace {

// What the remote "title case" chooses.
struct TitleLook {
    // A frame within the picture row, whereas the two logos are whole rows.
    int picture = 0;
    int koreanLogo = 0;
    int logo = 0;
    float logoSize = 1;
};

const TitleLook& titleLook() {
    namespace a = art::title;
    static constexpr TitleLook looks[] = {{a::picture::sunset, a::koreanLogo::row, a::logo::row, 0.9f},
                                          {a::picture::night, a::koreanNightLogo::row, a::nightLogo::row, 0.9f},
                                          {a::picture::dawn, a::koreanDawnLogo::row, a::dawnLogo::row, 1.1f}};
    // Case 0 is sunset, 1 is night, and 2 or more is dawn: 7 is cut down to 2. A negative number
    // would become a huge one as std::size_t and also end at dawn, so the index stays inside the
    // table.
    return looks[std::min<std::size_t>(userData().m_remote.titleCase, std::size(looks) - 1)];
}

// Either file is enough. A world that has lost its main file but kept its unit file must still be
// tried, or the loss would go unnoticed.
bool hasFiles(int world) {
    return std::ranges::any_of(
        std::initializer_list<std::string_view>{UserDataManagerBase::SAVE_FILE_NAME,
                                                UserDataManagerBase::SAVE_FILE_UNIT_INFO_NAME},
        [&](std::string_view base) { return VXFile::Instance()->findApplicationData(saveFileName(base, world)); });
}

// A trial load of every world that has files, each with its own tables; the current world stays current.
UserDataManagerBase::LoadTrial tryLoadingEveryWorld() {
    const int current = currentWorld();
    // The current world goes first, while its tables are still the loaded ones. With world 1
    // current and files in worlds 0 and 1, the order is 1, then 0, then back to 1.
    UserDataManagerBase::LoadTrial found = userData().tryLoading();
    bool visited = false;
    for (int world = 0; world < worldCount; ++world) {
        if (world == current || !hasFiles(world))
            continue;
        visited = true;
        // The setting has to change before the tables load, and the trial comes after both, so
        // that a world's files are read against its own tables.
        rt::settings().setInt(option::world, world);
        tables().loadWorldData();
        UserDataManagerBase::LoadTrial other = userData().tryLoading();
        found.notReadWhole.merge(other.notReadWhole);
        found.withoutMain.merge(other.withoutMain);
    }
    // With no other world visited, the setting and the tables were not touched and need no second
    // load.
    if (visited) {
        rt::settings().setInt(option::world, current);
        tables().loadWorldData();
    }
    return found;
}

AdOrder fetchAdOrder() {
    const std::string network = VX::getFetchAdTypeGoogle();
    // Any other answer, an empty one included, puts AdMob first.
    if (network != "facebook" && network != "unityad")
        return AdOrder::AdMobFirst;
    rt::log::info("{}", network == "facebook" ? "facebookAD" : "unityAD");
    return network == "facebook" ? AdOrder::FacebookFirst : AdOrder::UnityFirst;
}

// One remaining file is enough to make this an existing game, even if the others are gone.
bool isNewGame() {
    return std::ranges::none_of(PGLogin::m_cloudFiles,
                                [](std::string_view name) { return VXFile::Instance()->findApplicationData(name); });
}

// Takes the first part off a version.
int takeVersionPart(std::string_view& version) {
    const int part = VXUtil::StringToInt(version);
    const std::size_t dot = version.find('.');
    version.remove_prefix(dot == version.npos ? version.size() : dot + 1);
    return part;
}

} // namespace

void LobbyTitle::tell(std::string_view title, std::string_view message, std::function<void()> onOk) {
    PopupManager::Instance()->tell(message, std::move(onOk));
    PopupManager::Instance()->m_title = title;
}

// The picture and logo are drawn under every step. Steps without a case, such as AwaitPopup and
// Stopped, show nothing more and stay until something else, such as a popup's button, sets the
// next one.
void LobbyTitle::drawStateTitle() {
    drawPicture();
    drawLogo();

    switch (m_step.as<TitleStep>()) {
    case TitleStep::Begin: beginTitle(); break;
    case TitleStep::CheckAccount: checkAccount(); break;
    case TitleStep::AwaitSignIn: awaitSignIn(); break;
    case TitleStep::DecideRestore: decideRestore(); break;
    case TitleStep::RequestBackup: requestBackup(); break;
    case TitleStep::AwaitBackup: drawCloudSaveProc(); break;
    case TitleStep::CheckTables: checkTables(); break;
    case TitleStep::CheckSaves: checkSaves(); break;
    case TitleStep::TouchToStart: drawTouchToStart(); break;
    case TitleStep::Accepted: leaveTitle(); break;
    case TitleStep::StartGame: startGame(); break;
    case TitleStep::CheckDownloads: drawCheckData(); break;
    case TitleStep::CheckResources: drawCheckResFile(); break;
    case TitleStep::GoDownload: doButtonGoDownload(); break;
    case TitleStep::BeginLogin: beginLogin(); break;
    case TitleStep::Login: drawLogin(); break;
    case TitleStep::NickName: drawNickName(); break;
    case TitleStep::SelectAccount: drawSelectAccount(); break;
    case TitleStep::Intro: drawIntro(); break;
    default: break;
    }
    m_graphics->fntSetSize(1);
}

void LobbyTitle::drawPicture() {
    m_graphics->drawAniOneFrame(m_titleAni, m_graphics->m_anchorX[0], art::title::picture::row, titleLook().picture);
}

void LobbyTitle::drawLogo() {
    const TitleLook& look = titleLook();
    const ScopedAniSize size(m_graphics, look.logoSize);
    const int row = m_graphics->m_language == Language::Korean ? look.koreanLogo : look.logo;
    m_graphics->drawAni(m_titleAni, m_graphics->m_anchorX[0], row, &m_logoTicker);
}

void LobbyTitle::beginTitle() {
    fillScreen(rgb::black);
    m_graphics->m_speedFactor = 1;
    m_step = TitleStep::CheckAccount;
    // Comes before any step that may ask the cloud for a backup, so decideRestore meets a new game
    // with the old record already forgotten.
    if (isNewGame())
        PGLogin::forgetOwnBackup();
    if (rt::settings().getBool(PGLogin::signedInBeforeKey))
        PGLogin::Instance()->resumeSignIn();
}

// A player who has not signed in before skips all the cloud steps and goes straight to the tables.
void LobbyTitle::checkAccount() {
    PGLogin* account = PGLogin::Instance();
    if (!rt::settings().getBool(PGLogin::signedInBeforeKey)) {
        m_step = TitleStep::CheckTables;
    } else if (account->isSignedIn()) {
        m_step = TitleStep::DecideRestore;
    } else {
        // Set once here, before awaitSignIn starts calling proLogin every frame.
        account->m_signInRetryTimer = PGLogin::signInRetrySeconds;
        m_step = TitleStep::AwaitSignIn;
    }
}

void LobbyTitle::awaitSignIn() {
    lobbyRoot().drawLoading();
    if (PGLogin::Instance()->proLogin())
        m_step = TitleStep::DecideRestore;
}

// The order decides: a pending restore is carried out at once, an interrupted one is reported, and
// only then does a game without files ask the cloud for a backup to offer. Any other game goes on
// to the table check.
void LobbyTitle::decideRestore() {
    if (PGLogin::Instance()->m_restorePending) {
        restoreBackup();
    } else if (rt::settings().getBool(PGLogin::restoringKey)) {
        m_step = TitleStep::AwaitPopup;
        PopupManager::Instance()->tell(uiText(str::title::restoreInterrupted), [this] { lossCloudLoad(); });
    } else if (isNewGame()) {
        m_offeringBackup = true;
        m_step = TitleStep::RequestBackup;
    } else {
        m_step = TitleStep::CheckTables;
    }
}

void LobbyTitle::requestBackup() {
    PGLogin* account = PGLogin::Instance();
    lobbyRoot().drawLoading();
    // Tries again next frame, with the loading sign showing, until the account is signed in.
    if (!account->isSignedIn())
        return;
    account->doLoadData();
    m_step = TitleStep::AwaitBackup;
}

void LobbyTitle::drawCloudSaveProc() {
    PGLogin* account = PGLogin::Instance();
    lobbyRoot().drawLoading();
    if (!account->proLoadData())
        return;
    account->m_cloudBusy = false;
    // Tells the two kinds of download apart: one made for a new game is offered to the player, any
    // other is restored without asking. Clearing the flag keeps it from affecting the next
    // download.
    if (std::exchange(m_offeringBackup, false))
        offerBackup();
    else
        restoreBackup();
}

void LobbyTitle::offerBackup() {
    PGLogin* account = PGLogin::Instance();
    // Shared by every way that does not restore. It frees the bundle, so whatever still needs the
    // bundle has to run before it.
    const auto goOn = [this] {
        PGLogin::Instance()->freeBundle();
        m_step = TitleStep::CheckTables;
    };
    // A failed download or a backup that is not ahead raises no question; the start simply goes
    // on.
    if (account->m_cloudError || !account->isBundleAhead()) {
        goOn();
        return;
    }
    m_step = TitleStep::AwaitPopup;
    PopupManager::Instance()->choose(account->heldBackupQuestion(),
                                     {{{uiText(str::title::restoreBackup), [this] { restoreBackup(); }},
                                       {uiText(str::title::replaceBackup),
                                        [goOn] {
                                            // Has to come before goOn, which frees the bundle.
                                            PGLogin::Instance()->adoptBackup();
                                            goOn();
                                        }},
                                       {uiText(str::title::decideLater), goOn}}});
}

void LobbyTitle::restoreBackup() {
    PGLogin* account = PGLogin::Instance();
    // Saving stops before the backup is written, so that the running game cannot save its own
    // state over the restored files.
    userData().suspendSaving();
    // After a cloud error the bundle is not parsed at all; both kinds of failure end in the same
    // popup, whose button leads on to the table check.
    if (!account->m_cloudError && account->cloudLoadDataParseWrite()) {
        m_step = TitleStep::Accepted;
        return;
    }
    account->freeBundle();
    m_step = TitleStep::AwaitPopup;
    tell("Save Error !!", account->m_cloudErrorText, [this] { m_step = TitleStep::CheckTables; });
}

void LobbyTitle::leaveTitle() {
    m_graphics->m_speedFactor = 1;
    doButtonNext();
}

void LobbyTitle::checkTables() {
    if (checkCRC_ResFile()) {
        m_step = TitleStep::CheckSaves;
        return;
    }
    m_step = TitleStep::AwaitPopup;
    // Damaged tables leave no way on: the popup's only action is to quit, and the step stays at
    // AwaitPopup.
    tell("Error", uiText(str::title::tablesDamaged), [] { rt::frameLoop().quit(); });
}

void LobbyTitle::checkSaves() {
    constexpr std::string_view crcError = "Save File CRC Error";
    const rt::Fallback settings = rt::settings().takeStartFallback();
    // A file of another kind in a file's place has a checksum that holds: only its loader finds it out. This comes
    // first, since a fallback that finds all sound makes the copies equal the files.
    const UserDataManagerBase::LoadTrial trial = tryLoadingEveryWorld();
    const rt::Fallback saves = fallBackSaves(trial);
    // A file older than its checksum cannot be told from a damaged one, so where no generation could stand in,
    // the older and laxer check decides.
    const bool refusedByLoader = saves.foundDamage() && (!trial.notReadWhole.empty() || !trial.withoutMain.empty());
    // The checksum check runs only if nothing was restored and no loader's refusal stands. A
    // successful restore still counts as failed here, so that the player is told about it.
    const bool savesFailed = saves.restored || refusedByLoader || !checkCRC_SaveFile();
    std::string report;
    if (settings.foundDamage())
        report += "\n" + fallbackReport(settings);
    // Damage that the laxer check accepts is left out of the report.
    if (saves.foundDamage() && savesFailed)
        report += "\n" + fallbackReport(saves);
    // Damaged settings alone also raise the popup, and a failed check does so even without
    // details. The title moves on to the touch prompt in each case.
    if (!report.empty() || savesFailed)
        tell("Error", std::string(crcError) + report);
    m_step = TitleStep::TouchToStart;
}

rt::Fallback LobbyTitle::fallBackSaves(const UserDataManagerBase::LoadTrial& trial) {
    const rt::Fallback saves = rt::storage().fallBack(savedFilesCheck(trial.notReadWhole));
    // The second pass is made only if the first found no damage and some world lacks its main
    // file.
    if (saves.foundDamage() || trial.withoutMain.empty())
        return saves;
    // A main file that is gone, with no copy to stand in, makes a new game, which the world's other files must
    // not be lost under.
    return rt::storage().fallBack(savedFilesCheck(trial.withoutMain));
}

void LobbyTitle::drawTouchToStart() {
    constexpr float koreanBelowCentre = 200;
    constexpr float belowCentre = 300;
    constexpr float aboveFoot = 50;
    VXGraphics* g = m_graphics;
    const float offset = g->m_language == Language::Korean ? koreanBelowCentre : belowCentre;
    // The first look places the prompt relative to the centre, the others near the foot: on a
    // screen 1280 high at scale 1, that is 1230.
    const float y =
        userData().m_remote.titleCase == 0 ? g->m_centerY + offset * g->m_scale : g->m_height - aboveFoot * g->m_scale;
    g->drawAni(m_titleAni, g->m_centerX, y, art::title::touchToStart::row, &m_promptTicker);
    g->drawEmptyButton({0, 0, g->m_width, g->m_height}, [this] { loadPass(); });
}

void LobbyTitle::loadPass() {
    if (!VX::isConnected()) {
        // The step stays at TouchToStart, so the next tap tries again.
        tell("Network Error!!", uiText(str::title::noNetwork));
        return;
    }
    RemoteValues& remote = userData().m_remote;
    remote.appVersion = VX::getFetchAppVersion();
    remote.adOrder = fetchAdOrder();
    const std::string installed = VX::getAppVersionNumber();
    // The start is accepted only from the required version upwards. Otherwise the step stays as it
    // is, and each tap brings the update popup back.
    if (!isOlderVersion(installed, remote.appVersion)) {
        m_step = TitleStep::Accepted;
        return;
    }
    const std::string text = VXUtil::replaceString(uiText(str::title::updateNeeded), "[oldver]", installed);
    PopupManager::Instance()->tell(VXUtil::replaceString(text, "[newver]", remote.appVersion),
                                   [this] { doButtonMarket(); });
}

// Compares part by part as numbers, so 1.9.4 is older than 1.10: the first parts match, then 9 is
// less than 10. Only as many parts count as are required: 1.2.5 meets 1.2, and an empty
// requirement is met by any version.
bool LobbyTitle::isOlderVersion(std::string_view installed, std::string_view required) {
    while (!required.empty()) {
        const int have = takeVersionPart(installed);
        const int need = takeVersionPart(required);
        if (have != need)
            return have < need;
    }
    return false;
}

void LobbyTitle::doButtonMarket() {
    VX::openUrl("market://details?id=" + VX::getPackageIdentifier());
}

void LobbyTitle::startGame() {
    VXSound::Instance()->freeMusic();
    removeTextBox();
    VXUtil::ntpdate();
    UserDataManager& user = userData();
    user.init();
    user.checkOffLine(true);
    // Set from the saved statistic after init and before startCurrentStage, so that the battle
    // opens at the player's stage.
    user.getNowChapter()->currentStage = static_cast<std::int16_t>(user.getInt(UserStat::Stage));
    gameManager().startCurrentStage();
    lobbyRoot().setState(LobbyState::Loading, true);
    neighbour::online().logEvent("START_GAME", {});
}
