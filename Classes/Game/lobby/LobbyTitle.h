#pragma once

#include "engine/graphics/VXUICanvas.h"
#include "engine/platform/LocalNotification.h"

enum class TitleState { Logo = 1, Title = 6 };

enum class LogoStep {
    FetchConfig = 0,
    AwaitConfig = 1,
    Configured = 2,
    ExplainPermission = 3,
    AwaitPermission = 4,
    AskForSettings = 5,
    AwaitSettings = 6,
    Ready = 10,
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
    CheckResources = 55555,
    CheckDownloads = 99999,
};

// Runs every start and every full reload: the logo, the title, a restore from the cloud, the checks of the files,
// and the start of the game. Its state is a TitleState, and its step a LogoStep or a TitleStep.
class LobbyTitle : public VXUICanvas, public VX::PermissionListener {
public:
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
    // One downloadable table a frame, behind a progress bar.
    void drawCheckData();
    // TODO(#9): the download, and the other screens that no start-up enters.
    void doButtonDownloadDataFile() {}

private:
    void takePermissionAnswer(LogoStep step);
    void awaitConfig();
    void drawPermissionPage(int page, int button, void (LobbyTitle::*action)());
    void drawPicture();
    void drawLogo();
    void drawTouchToStart();
    void beginTitle();
    void checkAccount();
    void decideRestore();
    void restoreBackup();
    void checkTables();
    void checkSaves();
    void startGame();
    void drawCheckProgress(int total);

    VXAnimationInfo* m_titleAni = nullptr;
    VXAnimationInfo* m_loginAni = nullptr;
    VXTicker m_logoTicker;
    VXTicker m_promptTicker;
    float m_logoTimer = 0;
    float m_configWait = 0;
    bool m_configCopied = false;
    int m_checkedFiles = 0;
};
