#pragma once

#include "Game/data/UserDataManagerBase.h"
#include "Game/data/player/Records.h"
#include "Game/data/save/SaveStore.h"
#include "Game/lobby/LobbyStates.h"
#include "engine/core/Action.h"
#include "engine/core/VXExcel.h"
#include "engine/graphics/EditBox.h"
#include "engine/graphics/VXUICanvas.h"
#include "engine/platform/LocalNotification.h"
#include "runtime/device/VideoPlayer.h"
#include "runtime/storage/Storage.h"

#include <optional>

// A start passes through Logo and Title only.
enum class TitleState {
    Video,
    Logo,
    PermissionNotice,
    Permission,
    Terms,
    Notice,
    Title,
    Download,
    DownloadQuestion,
    ServerChoice
};

enum class LogoStep {
    FetchConfig = 0,
    AwaitConfig = 1,
    Configured = 2,
    ExplainPermission = 3,
    AwaitPermission = 4,
    AskForSettings = 5,
    AwaitSettings = 6,
    Ready = 10,
    AskConsent = 11,
};

enum class TitleStep {
    Begin = 0,
    Accepted = 1,
    RequestBackup = 4,
    AwaitSignIn = 7,
    StartGame = 9,
    CheckAccount = 9998,
    TouchToStart = 9999,
    DecideRestore = 10000,
    AwaitPopup = 10001,
    AwaitBackup = 10002,
    CheckSaves = 10003,
    CheckTables = 10004,

    // No start reaches these.
    BeginLogin = 2,
    Login = 3,
    Stopped = 33333,
    CheckResources = 55555,
    NickName = 77777,
    CheckDownloads = 99999,
    SelectAccount = 200001,
    GoDownload = 999999,
    Intro = 1111112,
};

// Runs every start and every full reload: the logo, the title, a restore from the cloud, the checks of the files,
// and the start of the game. Its state is a TitleState, and its step a LogoStep or a TitleStep.
class LobbyTitle : public VXUICanvas, public EditBoxDelegate, public VX::PermissionListener {
public:
    enum class Consent { Terms, Privacy, Optional, All };
    enum class PermissionStep { None, Explain, AwaitSettings };

    LobbyTitle();
    ~LobbyTitle() override;

    void init() override;
    void release() override;
    void setState(StateId state) override;
    void paint() override;

    // The logo, shown while the remote configuration is fetched (title/Logo.cpp)

    void drawStateCompanyCi();
    void doGoTitle();
    void doShowPermission();
    void doGoAppSetting();
    void onPermissionNotGranted() override { takePermissionAnswer(LogoStep::ExplainPermission); }
    void onPermissionAllPass() override { takePermissionAnswer(LogoStep::Ready); }
    void onMissingPermissionDialog() override { takePermissionAnswer(LogoStep::AskForSettings); }

    // The title (title/StartUp.cpp)

    void drawStateTitle();
    void drawCloudSaveProc();
    void lossCloudLoad() { m_step = TitleStep::RequestBackup; }
    void loadPass();
    void doButtonMarket();
    // Compares the dot-separated parts as numbers.
    static bool isOlderVersion(std::string_view installed, std::string_view required);

    // The checks (title/Checks.cpp)

    static bool checkCRC_ResFile();
    static bool checkCRC_SaveFile();
    // Every save file that the game reads back, as the storage's generations are checked against: only a file with its
    // header and a checksum that holds, and that its loader did not refuse with these bytes, is sound.
    static rt::FileCheck savedFilesCheck(const SaveStore::Files& notReadWhole = {});
    // Puts back the last generation of the save files where they, or what the trial found of them, are damaged.
    static rt::Fallback fallBackSaves(const UserDataManagerBase::LoadTrial& trial);
    // What a fallback did, in the player's words, a line or two each.
    static std::string fallbackReport(const rt::Fallback& fallback);
    // One downloadable table a frame, behind a progress bar.
    void drawCheckData();

    // No start enters the rest. First the video, permissions and terms (title/Consent.cpp)

    void drawStateGoogleCi();
    void videoEventCallback(rt::VideoPlayer::Event event);
    void drawStateAndroidPermissionDesc();
    void drawStateAndroidPermission();
    void doButtonNextAndroid();
    void doButtonStartAppSetting() { VX::LocalNotification::startAppSettings(); }
    void gdprUeropeanLocationCallback(bool inEurope);
    void drawGDPR();
    void doButtonGDPRDeny() { doGoTitle(); }
    void doButtonGDPRArrow() { doGoTitle(); }
    void drawStateUserAgree();
    void doButtoneAgreeCheck(Consent box);
    void doButtonAgreeConfirm();
    // The terms or the privacy policy.
    void doShowAgreeContents(Consent which);
    void drawAgreeContents();
    void doButtonAgreeContentsHide();
    void drawTempNotice();

    // Downloads (title/Download.cpp)

    void drawCheckResFile();
    void doButtonDownloadDataFile();
    void doButtonDownload() { doButtonDownloadDataFile(); }
    void drawStateDownloadFiles();
    void drawDownloadPopup();
    void doButtonGoDownload() { setState(TitleState::Download); }
    void doButtonCacelDownload();
    void drawSelectServer();
    void donNetConnectOk() { m_step = TitleStep::CheckDownloads; }

    // Accounts (title/Accounts.cpp)

    void drawLogin();
    void doButtonNext();
    void drawNickName();
    void doNetRegister();
    void doNetRegisterOk();
    void drawSelectAccount();
    void doButtonSelectAccount(int market);
    void addTextBox();
    void removeTextBox();
    void editBoxReturn(EditBox& box) override;
    void doNetCheckAccount() { removeTextBox(); }
    void doNetCheckAccountOk() { m_step = TitleStep::SelectAccount; }
    void doNetCheckAccountError() { m_step = TitleStep::Stopped; }
    void doButtonDeviceLogin(LoginType type);
    void doButtonPGLogin();
    void doButtonSelectMarket(int market);
    void doNetLoginOK();
    void doButtonError();
    void doButtonDeleteSaveFile();
    void doButtoneResetContents();
    void saveFileRemoveAll();

    // The intro (title/Intro.cpp)

    void doButtonIntro();
    void doButtonSkipIntro();

    // The title has no skeleton animation, only its picture.
    void loadTitleSpine() {}
    void releaseTitleSpine() {}
    void drawTitleSpine() { drawPicture(); }
    // These have no effect.
    void drawDeviceLogin() {}
    void doGetGuestLoginID() {}
    void doButtonGuestLogin() {}
    void doNetLogin() {}
    void doShowNickName() {}
    void doNetCheckRegister() {}
    void doNetConnet() {}
    void doButtonFaceBookLogin() {}
    void doButtonNaverLogin() {}

    PermissionStep m_permissionStep = PermissionStep::None;
    bool m_loginFinished = false; // through the social network

private:
    static void tell(std::string_view title, std::string_view message, std::function<void()> onOk = {});

    void showLogo();
    void showTitle();
    void fillScreen(int rgb);
    void drawLoginButton(int row, int frame, const Action& action);
    void takePermissionAnswer(LogoStep step);
    void awaitConfig();
    void drawPermissionPage(int page, int button, const Action& action);
    void drawPicture();
    void drawLogo();
    void drawTouchToStart();
    void beginTitle();
    void checkAccount();
    void awaitSignIn();
    void decideRestore();
    void requestBackup();
    void restoreBackup();
    void offerBackup();
    void leaveTitle();
    void checkTables();
    void checkSaves();
    void startGame();
    void drawCheckProgress(int total);
    // Opens the popup if need be. These three are true when it has just closed.
    bool drawPopup(VXUICanvas& popup, const std::function<void()>& drawContents);
    bool drawPermissionPopup(int button);
    bool drawPage();
    bool& consent(Consent box) { return m_consents[static_cast<std::size_t>(box)]; }
    void leaveDownload();
    void beginLogin();
    void drawAccount(int index);
    void drawIntro();
    void leaveForBattle(LobbyState next);

    VXAnimationInfo* m_titleAni = nullptr;
    VXAnimationInfo* m_loginAni = nullptr;
    VXTicker m_logoTicker;
    VXTicker m_promptTicker;
    float m_logoTimer = 0;
    float m_configWait = 0;
    bool m_configCopied = false;
    int m_checkedFiles = 0;
    bool m_offeringBackup = false; // the backup is fetched for a new game, which may take it or not

    std::optional<rt::VideoPlayer> m_video;
    VXUICanvas m_popup;
    VXUICanvas m_pagePopup;
    std::array<bool, static_cast<std::size_t>(Consent::All) + 1> m_consents{};
    std::optional<Consent> m_openPage;
    bool m_consentNeeded = false;
    VXExcel m_downloadInfo;
    bool m_tablesFreed = false;
    std::optional<EditBox> m_idBox;
    std::optional<EditBox> m_passwordBox;
    std::optional<EditBox> m_nickNameBox;
    float m_introTimer = 0;
};
