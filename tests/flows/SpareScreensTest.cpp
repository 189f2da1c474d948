/*
 * Drives screens of the title and the lobby by writing the title's state or step directly and then
 * working the result with taps and typed text. SetUp runs the game until it waits for a touch, so
 * each test begins at the same settled title, and the helpers let frames run for a second after an
 * action before anything is checked. Tests that need the lobby go on through start() or wait for
 * isInLobby. TearDown fails a test during which a content miss was counted.
 */
#include "Game/data/Texts.h"
#include "content/strings/accounts.h"
#include "engine/core/VXDownloadManager.h"
#include "engine/graphics/VXGraphics.h"
#include "engine/shell/GameShell.h"
#include "runtime/ContentMisses.h"
#include "runtime/Services.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/storage/Settings.h"
#include "tests/flows/Flow.h"
#include "tests/support/CannedService.h"
#include "tests/support/Tables.h"

namespace {

// The screens that no start enters.
class SpareScreens : public test::Flow {
protected:
    void SetUp() override { ASSERT_TRUE(until(isWaitingForTouch)); }
    void TearDown() override { EXPECT_EQ(rt::contentMisses().count(), 0); }

    static LobbyTitle& title() { return *lobbyRoot().m_lobbyTitle; }
    // The second of frames also lets a state that moves on by itself do so: Video has already
    // become Logo when this returns in the first test.
    void enter(TitleState state) {
        title().setState(state);
        game.wait(1);
    }
    // A label that cannot be tapped fails the test, but the ASSERT returns only from this helper;
    // the caller's next lines still run.
    void press(std::string_view label) {
        ASSERT_TRUE(game.tap(label)) << label;
        game.wait(1);
    }
    // The text goes to the frame loop's text entry, not to a named box, so the tap on the box has
    // to come first.
    void type(rt::Vec2 box, std::string_view text) {
        game.tap(box);
        rt::frameLoop().textEntry().type(text);
        game.wait(1);
    }
};

TEST_F(SpareScreens, TheVideoAndThePermissionScreensLeadOn) {
    enter(TitleState::Video);
    EXPECT_EQ(title().m_state, TitleState::Logo);
    // The step and the location answer are given by hand. Refusing consent must lead on to the
    // title too.
    title().m_step = LogoStep::AskConsent;
    title().gdprUeropeanLocationCallback(true);
    game.wait(1);
    press("No");
    EXPECT_EQ(title().m_state, TitleState::Title);

    enter(TitleState::PermissionNotice);
    press("OK");
    EXPECT_EQ(title().m_state, TitleState::Permission);
    title().m_permissionStep = LobbyTitle::PermissionStep::Explain;
    game.wait(1);
    press("Settings");
    EXPECT_EQ(title().m_permissionStep, LobbyTitle::PermissionStep::AwaitSettings);

    enter(TitleState::ServerChoice);
    press("REAL SERVER");
    EXPECT_TRUE(until(isWaitingForTouch));
}

TEST_F(SpareScreens, TheTermsNeedTheFirstTwoConsents) {
    constexpr rt::Vec2 privacyBox{104, 516};
    constexpr rt::Vec2 allBox{104, 708};
    constexpr rt::Vec2 closePage{656, 450};
    enter(TitleState::Terms);
    press("Read");
    EXPECT_TRUE(lobbyRoot().m_webView);
    game.tap(closePage);
    game.wait(1);
    EXPECT_FALSE(lobbyRoot().m_webView);

    // The first tap ticks every box and the second unticks privacy, so OK cannot be tapped. The
    // third tap ticks privacy again; the optional consent stays ticked from the first.
    game.tap(allBox);
    game.tap(privacyBox);
    EXPECT_FALSE(game.tap("OK"));
    game.tap(privacyBox);
    game.wait(1);
    press("OK");
    EXPECT_TRUE(rt::settings().getBool("USER_AGREEMENT") && userData().m_account.optionalConsent);
    EXPECT_EQ(title().m_state, TitleState::Title);
}

TEST_F(SpareScreens, ADownloadEndsInAGameThatStarts) {
    test::CannedService server;
    // Every request gets a table whose one value is 42, and settingsValue shows below that the
    // downloaded table was really loaded.
    server.answerAlways(std::string(rt::textOf(test::numericTable({{42}}))));
    rt::settings().setString("CONTENT_SERVER", server.endpoint());
    // The popup counts in decimal megabytes: 2,500,000 bytes are 2.5 MB.
    VXDownloadManager::Instance()->m_resources = {{.version = 1, .size = 2'500'000}};
    title().m_step = TitleStep::CheckResources;
    game.wait(1);
    EXPECT_THAT(popup().m_message, testing::HasSubstr("2.5 MB"));
    press("Yes");
    VXDownloadManager::Instance()->join();
    ASSERT_TRUE(until(isWaitingForTouch));
    EXPECT_EQ(userData().m_account.settingsValue, 42);

    server.answer([](const auto&) { return ""; });
    title().donNetConnectOk();
    ASSERT_TRUE(until([] { return title().m_state == TitleState::Download; }));
    game.wait(0.1);
    VXDownloadManager::Instance()->join();
    start();
}

TEST_F(SpareScreens, TextBoxesTakeIdPasswordAndNickName) {
    title().m_step = TitleStep::BeginLogin;
    title().addTextBox();
    title().addTextBox();
    // The backspace must take back the whole é, which is two bytes in UTF-8, and leave "ann". The
    // password is cut after 16 characters, which keeps its last space.
    type({410, 445}, "anné\b\n");
    type({410, 395}, "a password that is too long\n");
    title().removeTextBox();
    userData().loadID();
    EXPECT_EQ(userData().m_account.id, "ann");
    EXPECT_EQ(userData().m_account.password, "a password that ");

    title().m_step = TitleStep::NickName;
    game.wait(1);
    // Two Korean letters are long enough, though one Latin letter is refused below: the length is
    // counted in characters, and nine are too many.
    type({360, 640}, "좀비\n");
    press("OK");
    EXPECT_FALSE(popup().m_visible);
    const std::pair<const char*, int> badNames[] = {{"a", str::accounts::nickNameLength},
                                                    {"abcdefghi", str::accounts::nickNameLength},
                                                    {"a!b", str::accounts::nickNameSymbols},
                                                    {"\xFF\xFF\xFF", str::accounts::nickNameSymbols}};
    for (const auto& [bad, complaint] : badNames) {
        userData().m_account.nickname = bad;
        // Cleared so that the title of the round before cannot pass for this one's.
        popup().m_title.clear();
        title().doNetRegister();
        EXPECT_EQ(popup().m_title, "Message !!") << bad;
        EXPECT_EQ(popup().m_message, uiText(complaint)) << bad;
    }
}

TEST_F(SpareScreens, AnAccountCanBeChosenAndTheIntroSkipped) {
    // The 2 that ends the entry must come back as LOGINMARKET once the account is chosen.
    userData().m_accounts = {{"Ann", 12, app::FTGetNow(), 2}};
    title().doNetCheckAccountOk();
    game.wait(1);
    press("OK");
    EXPECT_EQ(rt::settings().getInt("LOGINMARKET"), 2);

    title().m_step = TitleStep::Intro;
    game.wait(1);
    press("Skip");
    EXPECT_TRUE(until(isInLobby));
}

TEST_F(SpareScreens, TheTalkingFaceAndTheTipAreDrawn) {
    start();
    lobbyRoot().setFace(0, TalkingFace::Side::Left);
    lobbyRoot().setFaceScene(TalkingFace::Scene::Enter);
    // The condition draws the face itself each time it is asked, until the entering face has come
    // to rest.
    EXPECT_TRUE(until([] {
        lobbyRoot().drawFace();
        return lobbyRoot().m_face.scene() == TalkingFace::Scene::Resting;
    }));

    lobbyRoot().m_infoPopup.doShowTip(1, true);
    lobbyRoot().m_infoPopup.doButtonHideInfo();
    EXPECT_TRUE(until([] {
        lobbyRoot().m_infoPopup.drawShowTip();
        return isInLobby();
    }));
}

} // namespace
