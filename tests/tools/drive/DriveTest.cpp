#include "engine/core/VXMath.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/graphics/ScopedState.h"
#include "engine/graphics/VXGraphics.h"
#include "runtime/ContentMisses.h"
#include "runtime/Json.h"
#include "runtime/Services.h"
#include "runtime/Utf8.h"
#include "runtime/scene/Image.h"
#include "runtime/storage/FileSystem.h"
#include "runtime/storage/FolderAssets.h"
#include "runtime/storage/Storage.h"
#include "tests/support/FakeGame.h"
#include "tests/support/Paths.h"
#include "tools/drive/Condition.h"
#include "tools/drive/Script.h"
#include "tools/drive/Session.h"
#include "tools/drive/State.h"

#include <gmock/gmock.h>

#include <sstream>

namespace {

using testing::HasSubstr;

constexpr rt::Rect listView{0, 400, 720, 800};
constexpr rt::Vec2 levelUpButton{100, 100};
constexpr rt::Vec2 inList{360, 1000};

std::string textIn(const std::filesystem::path& file) {
    const std::optional<rt::Bytes> bytes = rt::readFile(file);
    return bytes ? std::string(rt::textOf(*bytes)) : "";
}

// A shop with a text button, a repeat button, and a list whose every row is a repeat button.
class DriveTest : public testing::Test {
protected:
    DriveTest() {
        g->setScroll(&list, {.count = 100, .start = 400, .itemSize = 200, .margin = 50, .visibleLength = 800});
        g->setScrollRect(listView);
        list.view = listView;
        game.lobby().onPaint = [this] { paint(); };
        session.wait(1);
    }

    void paint() {
        const Action buy = [this] { ++bought; };
        game.log.clear();
        g->resetButton();
        g->drawButton(bought == 0 ? "Buy" : "Sold", {.size = 0.5f, .boxColor = 0xff0000}, {500, 100}, buy);
        g->drawEmptyButton({0, 0, 200, 200}, buy, {.repeat = true});
        const int top = g->getScrollPos(&list);
        for (int row = 0; row < list.count; ++row)
            g->drawEmptyButton({0, float(top + row * 200 - 50), 720, 200}, buy, {.scroll = &list, .repeat = true});
    }

    float scrolled() const { return listView.y - list.target; }

    int run(const std::string& script) {
        std::istringstream input(script);
        std::ostringstream outStream;
        std::ostringstream errorStream;
        const int status = drive::runScript(session, input, "test.play", outStream, errorStream);
        out = outStream.str();
        errors = errorStream.str();
        return status;
    }

    test::FakeGame game;
    drive::Session session{{.seed = 7, .game = &game}};
    VXGraphics* g = VXGraphics::Instance();
    SCROLL list;
    int bought = 0;
    std::string out;
    std::string errors;
};

using MouseTest = DriveTest;

TEST_F(MouseTest, ATapFiresOnce) {
    session.tap(levelUpButton);
    session.tap(inList);
    session.wait(2);
    EXPECT_EQ(bought, 2);
}

TEST_F(MouseTest, AHeldButtonRepeats) {
    session.hold(levelUpButton, 1.3);
    session.wait(2);
    EXPECT_EQ(bought, 3); // after 0.3, 0.75 and 1.15 seconds
}

TEST_F(MouseTest, ASlowDragScrollsAndBuysNothing) {
    session.drag(inList, inList - rt::Vec2{0, 120}, 2);
    session.wait(2);
    EXPECT_NEAR(scrolled(), 120, 6);
    EXPECT_EQ(bought, 0);
}

TEST_F(MouseTest, ADragOffAButtonBuysNothing) {
    session.drag({500, 100}, {500, 300});
    EXPECT_EQ(bought, 0);
}

TEST_F(MouseTest, AFlickGlides) {
    session.drag(inList, inList - rt::Vec2{0, 300}, 0.1);
    const float atRelease = scrolled();
    session.wait(1);
    EXPECT_GT(scrolled(), atRelease + 300);
    EXPECT_EQ(bought, 0);
}

TEST_F(MouseTest, TheWheelScrollsBothWaysAndPressesNothing) {
    session.wheel(inList, -3);
    session.wait(2);
    EXPECT_NEAR(scrolled(), 360, 6);
    session.wheel(inList, 1);
    session.wait(2);
    EXPECT_NEAR(scrolled(), 240, 12);
    session.wheel(levelUpButton, 0.1f);
    EXPECT_EQ(bought, 0);
}

TEST_F(DriveTest, AScriptTapsTextsAndPrintsTheState) {
    EXPECT_EQ(run("# shopping\n\nexpect texts has Buy\ntap \"Buy\" # once\nuntil texts has \"Sold\" 1\nstate\n"),
              drive::Passed)
        << errors;
    EXPECT_EQ(bought, 1);
    EXPECT_THAT(out, testing::AllOf(HasSubstr(R"("texts":["Sold"])"), HasSubstr("[0,0,200,200]")));
    EXPECT_EQ(std::ranges::count(out, '\n'), 1);
}

// A process killed at any moment has printed the line of every frame whose saves may be on the disk.
TEST_F(DriveTest, ATraceShowsEachChangeAndSaveBeforeTheDiskHasIt) {
    const std::filesystem::path probe = rt::storage().writablePath() + "probe";
    int painted = 0;
    int watched = 0;
    bool sawOwnSave = false;
    game.lobby().onPaint = [&] {
        paint();
        const std::string text = std::to_string(++painted);
        rt::storage().write("probe", {text.begin(), text.end()});
    };
    session.watch([&] {
        ++watched;
        sawOwnSave |= textIn(probe) == std::to_string(painted);
    });
    session.wait(1);
    session.watch({});
    rt::storage().flush();
    EXPECT_EQ(watched, 2 * painted) << "at the save and at the end of each frame";
    EXPECT_FALSE(sawOwnSave);
    EXPECT_EQ(textIn(probe), std::to_string(painted));

    EXPECT_EQ(run("trace texts\nwait 1\ntap \"Buy\"\nwait 1\nstate texts\n"), drive::Passed) << errors;
    EXPECT_EQ(out, "{\"texts\":[\"Buy\"]}\n{\"texts\":[\"Sold\"]}\n{\"texts\":[\"Sold\"]}\n");
}

TEST_F(DriveTest, ABadLineStopsTheScriptBeforeItStarts) {
    for (const char* line :
         {"jump", "wait", "wait -1", "wait nan", "wait 1 2", "tap 1", "tap 1e30 1", "tap \"Buy", "drag 1 2 3 x",
          "expect luck == 1", "trace", "state luck", "expect frame = 1", "until frame > soon"}) {
        EXPECT_EQ(run(std::string("tap \"Buy\"\n") + line), drive::Malformed) << line;
        EXPECT_THAT(errors, testing::StartsWith("test.play:2: expected"));
    }
    EXPECT_EQ(bought, 0);
}

TEST_F(DriveTest, FailedChecksAndContentMissesFailTheScript) {
    for (const char* line :
         {"expect frame < 5", "until gameState == InGame 2", "tap \"Sell\"", "shot /dev/null/a.png"}) {
        EXPECT_EQ(run(line), drive::Failed) << line;
        EXPECT_THAT(errors, testing::StartsWith("test.play:1: "));
    }
    EXPECT_EQ(run("expect gameState == InGame"), drive::Failed);
    EXPECT_THAT(errors, HasSubstr(R"(expected gameState == InGame, but it is "Title")"))
        << "an enum's value by its name";
    rt::contentMiss("a unicorn");
    EXPECT_EQ(run("wait 0"), drive::Failed);
    EXPECT_THAT(errors, HasSubstr("a unicorn"));
}

TEST_F(DriveTest, TimeAndChanceAreTheScripts) {
    const auto start = rt::clock().now();
    const auto frame = session.frame();
    run("wait 2\naway 3600");
    EXPECT_EQ(session.frame() - frame, 121);
    EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(rt::clock().now() - start).count(), 3602);
    VXMath::Instance();
    EXPECT_EQ(VXRandomUtility::m_randomEngine, VXRandomUtility::Engine(7));
}

TEST_F(DriveTest, AllocationsAreCountedPerFrame) {
    EXPECT_EQ(session.allocations(), 0u);
    game.popups().onPaint = [&] { out = std::string(1000, 'x'), errors = std::string(1000, 'y'); };
    session.step();
    EXPECT_EQ(session.allocations(), 2u);
}

// A text laid out wholly past the screen's edge is missing to the player, so the layout check must still be told of
// it; one that a list's clip cuts away is the list's to hide.
TEST_F(DriveTest, TheTextBoxesKeepATextPastTheScreensEdgeAndLeaveOutOneThatAClipHides) {
    constexpr float pastTheRightEdge = rt::designWidth + 200;
    game.popups().onPaint = [&] {
        const ScopedFont font(g, 0.5f);
        g->drawString(pastTheRightEdge, 100, "Gone", Align::MiddleLeft);
        const ScopedClip inList(g, listView);
        g->drawString(pastTheRightEdge, 600, "Scrolled", Align::MiddleLeft);
    };
    session.step();
    const Json::Value boxes = drive::readState(session, "textBoxes");
    std::vector<std::string> texts;
    for (const Json::Value& box : boxes)
        texts.push_back(box["text"].asString());
    EXPECT_THAT(texts, testing::AllOf(testing::Contains("Gone"), testing::Not(testing::Contains("Scrolled"))));
    for (const Json::Value& box : boxes) {
        if (box["text"] == "Gone") {
            EXPECT_GE(box["x"].asFloat(), rt::designWidth);
        }
    }
}

TEST_F(DriveTest, AShotShowsTheFrame) {
    const test::TempDir folder;
    session.shot(folder.path() / "new/shot.png");
    const auto image = rt::Image::decode(rt::FolderAssets(folder.path()).read("new/shot.png").value());
    const VXBUTTON& button = g->m_buttons.registered().front();
    ASSERT_EQ(image.height(), rt::designHeight);
    EXPECT_GT(image.at(button.left + 3, button.top + 3).r, 250);
    EXPECT_EQ(image.at(5, 1000).r, 0);
}

TEST(Condition, ComparesBigNumbersTextsAndLists) {
    Json::Value list;
    list.append("Stage 12");
    const std::tuple<Json::Value, const char*, bool> cases[] = {
        {"100000000000000000000001", "> 100000000000000000000000", true},
        {"9", "< 10", true},
        {10, "== 010", true},
        {-1, ">= 0", false},
        {true, "== true", true},
        {"none", "!= 0", true},
        {"none", "<= 0", false},
        {list, "has \"ge 1\"", true},
        {list, "has Boss", false},
        {list, "lacks Boss", true},
        {list, "lacks 12", false},
        {list, "== 1", true},
    };
    for (const auto& [actual, test, holds] : cases) {
        drive::Words words(std::string("frame ") + test);
        EXPECT_EQ(drive::Condition(words).holdsFor(actual), holds) << drive::toJson(actual) << ' ' << test;
    }
}

} // namespace

namespace {

// A name from a leaderboard may hold any bytes; before, they went into the state as they were.
TEST(StateJson, IsValidWhateverBytesTheTextsHold) {
    Json::Value state;
    state["texts"].append("Ann\xff\xc3");
    state["rival"] = "\xed\xa0\x80: 1050";
    state["\xc0\xaf"] = 1;
    const std::string printed = drive::toJson(state);
    Json::Value parsed;
    ASSERT_TRUE(rt::parseJsonObject(printed, parsed)) << printed;
    EXPECT_TRUE(rt::utf8::isValid(printed));
    EXPECT_EQ(parsed["texts"][0].asString(), "Ann\xef\xbf\xbd\xef\xbf\xbd");
}

} // namespace
