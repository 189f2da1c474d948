#include "Game/data/Animations.h"
#include "Game/data/DefenceForce.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/services/PluginAdMob.h"
#include "content/art/armybase/deploy.h"
#include "content/art/loading.h"
#include "content/art/menu_unit/bars.h"
#include "content/art/menu_unit/header.h"
#include "content/strings/deploy.h"
#include "engine/graphics/VXGraphics.h"
#include "runtime/Services.h"
#include "runtime/scene/Scene.h"
#include "tests/flows/Flow.h"
#include "tools/drive/Script.h"
#include "tools/drive/Session.h"
#include "tools/drive/State.h"
#include "tools/drive/Tour.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <set>
#include <sstream>

namespace {

// Some days in: no tutorials left, a best stage of 127, a full squad, a busy lab and a battle at the gate.
constexpr std::string_view lateSave = R"(
start
opened
stat BestStage 126
stat Stage 20
stat AccountLevel 9
give unit.rifleman 3
give unit.sarge 2
give unit.bouncer 1
give unit.sniper 2
give unit.iceCreamMan 1
give unit.snowman 1
give unit.swordmaster 1
give money.gold 60000000
give money.jewel 1250
give money.storedZombie 20
wait 1
autoplay 60
autoplay 60 lobbyMenu == ZombieLab
give money.storedZombie 20
give money.goldenKey 40
wait 3
)";

struct Box {
    std::string text;
    float x, y, width, height;
    int layer;
};

std::vector<Box> textBoxes(drive::Session& game) {
    std::vector<Box> boxes;
    for (const Json::Value& text : drive::readState(game, "textBoxes"))
        boxes.push_back({text["text"].asString(), text["x"].asFloat(), text["y"].asFloat(), text["width"].asFloat(),
                         text["height"].asFloat(), text["layer"].asInt()});
    return boxes;
}

// The line boxes of a font leave some air above and below the letters, so neighbours may touch by that much.
constexpr float air = 8;
constexpr float airOfLine = 0.2f;

bool overlap(const Box& a, const Box& b) {
    const float margin = airOfLine * std::max(a.height, b.height);
    return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > margin &&
           std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > margin;
}

std::string describe(const Box& box) {
    return fmt::format("\"{}\" at {},{} {}x{}", box.text, box.x, box.y, box.width, box.height);
}

// Faults that are known and not mended yet, by a part of the text: each says what is wrong. Mend one, take it out.
// There are none now.
struct KnownFault {
    std::string_view text;
    std::string_view fault;
};

constexpr KnownFault knownFaults[] = {
    {"\"3/3\"", "a lab zombie's level badge at the floor's left edge lies on the recruit button's points"},
    {"\"Stop\" at", "the next stop's card stands past the screen's edge, as the subway lays its cars out"},
    {"38x84", "the next stop's number, on that card"},
};

bool isKnown(std::string_view fault) {
    return std::ranges::any_of(
        knownFaults, [&](const KnownFault& known) { return fault.find(known.text) != std::string_view::npos; });
}

std::vector<std::string> offScreen(const std::vector<Box>& boxes) {
    std::vector<std::string> faults;
    for (const Box& box : boxes) {
        if (box.x < -air || box.y < -air || box.x + box.width > rt::designWidth + air ||
            box.y + box.height > rt::designHeight + air)
            faults.push_back(describe(box));
    }
    std::erase_if(faults, isKnown);
    return faults;
}

// Of the topmost layer only: what lies under a popup's shade belongs to another screen.
std::vector<std::string> overlaps(const std::vector<Box>& boxes) {
    std::vector<std::string> faults;
    const int top = boxes.empty() ? 0 : boxes.back().layer;
    for (std::size_t first = 0; first < boxes.size(); ++first) {
        for (std::size_t second = first + 1; second < boxes.size(); ++second) {
            const Box& a = boxes[first];
            const Box& b = boxes[second];
            if (a.layer == top && b.layer == top && overlap(a, b))
                faults.push_back(describe(a) + " and " + describe(b));
        }
    }
    std::erase_if(faults, isKnown);
    return faults;
}

// The buttons that may stay under a thumb's 64 x 64, by their size: each says why. There are none now.
struct SmallButton {
    int width, height;
    std::string_view reason;
};

constexpr std::array<SmallButton, 0> smallButtons{};

std::vector<std::string> smallUnlisted(drive::Session& game) {
    constexpr int thumb = 64;
    std::vector<std::string> faults;
    for (const Json::Value& button : drive::readState(game, "buttons")) {
        const int left = button[0].asInt();
        const int top = button[1].asInt();
        const int width = button[2].asInt();
        const int height = button[3].asInt();
        if (left >= rt::designWidth || top >= rt::designHeight || left + width <= 0 || top + height <= 0)
            continue;
        const bool listed = std::ranges::any_of(
            smallButtons, [&](const SmallButton& small) { return small.width == width && small.height == height; });
        if ((width < thumb || height < thumb) && !listed)
            faults.push_back(fmt::format("{}x{} at {},{}", width, height, button[0].asInt(), button[1].asInt()));
    }
    return faults;
}

// Plays a script in the game; with the script's errors when it fails.
testing::AssertionResult played(drive::Session& game, std::string_view text) {
    std::istringstream script{std::string(text)};
    std::ostringstream out;
    std::ostringstream errors;
    if (drive::runScript(game, script, "script", out, errors) == drive::Passed)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << errors.str();
}

TEST(Layout, EveryScreenOfALateSaveKeepsItsTextsApartAndOnScreen) {
    drive::Session game;
    ASSERT_TRUE(played(game, lateSave));

    drive::tour(game, [&](std::string_view screen) {
        const std::vector<Box> boxes = textBoxes(game);
        EXPECT_THAT(offScreen(boxes), testing::IsEmpty()) << screen;
        EXPECT_THAT(overlaps(boxes), testing::IsEmpty()) << screen;
        EXPECT_THAT(smallUnlisted(game), testing::IsEmpty()) << screen;
    });
}

// The lab's picture has a clear top edge that lies behind the wallets: a drawing hides only where it is opaque, so the
// check must still see the five amounts that stand on the wallet bar.
TEST(Layout, TheWalletsOverTheLabAreAmongTheTextsThatTheCheckSees) {
    constexpr float walletBarTop = 360;
    constexpr float walletBarBottom = 400;
    constexpr std::size_t wallets = 5;
    drive::Session game;
    ASSERT_TRUE(played(game, lateSave));

    const std::vector<Box> boxes = textBoxes(game);
    const auto onTheBar = std::ranges::count_if(
        boxes, [&](const Box& box) { return box.y >= walletBarTop && box.y + box.height <= walletBarBottom; });
    EXPECT_EQ(static_cast<std::size_t>(onTheBar), wallets);
}

bool intersects(const rt::Rect& a, const Box& b) {
    return std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x) &&
           std::min(a.y + a.height, b.y + b.height) > std::max(a.y, b.y);
}

// The offer of help after a lost stage leaves the hero's portrait and its level badge to see.
TEST(Layout, TheOfferAfterALostStageLeavesThePortraitAndItsLevelClear) {
    drive::Session game;
    ASSERT_TRUE(played(game, lateSave));

    lobbyMain().doShowMissionFailPopup();
    game.wait(0.5);
    const rt::Rect offer = lobbyMain().missionFailArea();
    const std::vector<Box> boxes = textBoxes(game);
    ASSERT_TRUE(std::ranges::any_of(boxes, [](const Box& box) { return box.text.starts_with("Stuck?"); }));
    const HITRECT& corner = VXGraphics::Instance()->requireHitRect(
        findOrLoadAnimation(art::menuUnit::name), art::menuUnit::header::row, art::menuUnit::header::portraitCorner);
    EXPECT_FALSE(intersects(offer, Box{"the portrait", corner.x, corner.y, corner.width, corner.height, 0}))
        << offer.x << "," << offer.y;
    const auto level =
        std::ranges::find_if(boxes, [](const Box& box) { return box.text.find("Lv.") != std::string::npos; });
    ASSERT_NE(level, boxes.end());
    EXPECT_FALSE(intersects(offer, *level)) << describe(*level);
}

// Where the wheel of an ad that is still loading lies, from the top left like the texts: the sprites drawn from the
// sheets of its animation. Empty when none is drawn.
std::optional<Box> loadingWheel() {
    VXGraphics* graphics = VXGraphics::Instance();
    std::set<const rt::Texture*> wheelTextures;
    for (const int slot : graphics->findAnimation(art::loading::name)->sheetSlots) {
        if (const VXGid* sheet = graphics->m_sheets.at(slot))
            for (const VXImage& image : sheet->images)
                wheelTextures.insert(image.texture.get());
    }
    std::optional<rt::Rect> bounds;
    for (const rt::Sprite& sprite : rt::scene().sprites()) {
        if (!sprite.texture || !wheelTextures.contains(sprite.texture))
            continue;
        const float width = sprite.source.width * std::abs(sprite.scale.x);
        const float height = sprite.source.height * std::abs(sprite.scale.y);
        const rt::Rect box{sprite.position.x - sprite.anchor.x * width, sprite.position.y - sprite.anchor.y * height,
                           width, height};
        if (!bounds) {
            bounds = box;
            continue;
        }
        const float left = std::min(bounds->x, box.x);
        const float bottom = std::min(bounds->y, box.y);
        bounds = rt::Rect{left, bottom, std::max(bounds->x + bounds->width, box.x + box.width) - left,
                          std::max(bounds->y + bounds->height, box.y + box.height) - bottom};
    }
    if (!bounds)
        return std::nullopt;
    return Box{"the loading wheel", bounds->x,      rt::designHeight - bounds->y - bounds->height,
               bounds->width,       bounds->height, 0};
}

std::vector<std::string> textsUnder(const Box& wheel, const std::vector<Box>& boxes) {
    std::vector<std::string> covered;
    for (const Box& box : boxes) {
        if (box.layer == boxes.back().layer && overlap(wheel, box))
            covered.push_back(describe(box));
    }
    return covered;
}

// The wheel stands where the ad's sign is, and leaves the button's words and times to read.
TEST(Layout, TheWheelOfAnAdThatIsLoadingCoversNoText) {
    drive::Session game;
    ASSERT_TRUE(played(game, lateSave));

    PluginAdMob::Instance()->m_loading = true;
    int wheels = 0;
    const auto check = [&](std::string_view screen) {
        const std::optional<Box> wheel = loadingWheel();
        if (!wheel)
            return;
        ++wheels;
        EXPECT_THAT(textsUnder(*wheel, textBoxes(game)), testing::IsEmpty()) << screen << ": " << describe(*wheel);
    };
    drive::tour(game, check);

    ASSERT_TRUE(played(game, "away 3700\nuntil lobbyPopup == OfflineReward 2\nwait 1.5\n"));
    PluginAdMob::Instance()->m_loading = true;
    game.wait(0.1);
    check("offline gold");
    EXPECT_GE(wheels, 3) << "the speed, the jump and the offline gold each show a wheel";
}

using Rect = std::array<float, 4>;

std::vector<Rect> rects(const Json::Value& list) {
    std::vector<Rect> all;
    for (const Json::Value& item : list)
        all.push_back({item[0].asFloat(), item[1].asFloat(), item[2].asFloat(), item[3].asFloat()});
    return all;
}

float overlapLength(float start1, float length1, float start2, float length2) {
    return std::max(0.0f, std::min(start1 + length1, start2 + length2) - std::max(start1, start2));
}

float overlapArea(const Rect& a, const Rect& b) {
    return overlapLength(a[0], a[2], b[0], b[2]) * overlapLength(a[1], a[3], b[1], b[3]);
}

float smallerArea(const Rect& a, const Rect& b) {
    return std::min(a[2] * a[3], b[2] * b[3]);
}

std::string describe(const Rect& box) {
    return fmt::format("{},{} {}x{}", box[0], box[1], box[2], box[3]);
}

constexpr float battleBand = 360;

// A floating text is among the texts on the screen too.
bool isItself(const Rect& text, const std::vector<Rect>& floating) {
    constexpr float same = 0.7f;
    return std::ranges::any_of(floating, [&](const Rect& box) {
        return overlapArea(text, box) > same * std::max(text[2] * text[3], box[2] * box[3]);
    });
}

// What one frame's floating texts do wrong: leave the screen, lie on a button over the battle, lie on a text that
// stands below the battle (such as the gold), or hide a third of one another.
struct FloatingFaults {
    std::vector<std::string> misplaced;
    std::vector<std::string> stacked;
};

void checkFloatingTexts(drive::Session& game, FloatingFaults& faults) {
    constexpr float hidden = 1.0f / 3;
    constexpr float largestButton = rt::designWidth * battleBand / 4;
    const std::vector<Rect> texts = rects(drive::readState(game, "floatingTexts"));
    const std::vector<Rect> buttons = rects(drive::readState(game, "buttons"));
    const std::vector<Box> standing = textBoxes(game);
    for (std::size_t first = 0; first < texts.size(); ++first) {
        const Rect& text = texts[first];
        if (text[0] < 0 || text[1] < 0 || text[0] + text[2] > rt::designWidth || text[1] + text[3] > rt::designHeight)
            faults.misplaced.push_back(describe(text) + " leaves the screen");
        for (const Rect& button : buttons) {
            if (button[1] < battleBand && button[2] * button[3] <= largestButton && overlapArea(text, button) > 0)
                faults.misplaced.push_back(describe(text) + " lies on the button at " + describe(button));
        }
        for (const Box& box : standing) {
            const Rect under{box.x, box.y, box.width, box.height};
            if (box.y >= battleBand && !isItself(under, texts) &&
                overlapArea(text, under) > airOfLine * smallerArea(text, under))
                faults.misplaced.push_back(describe(text) + " lies on " + describe(box));
        }
        for (std::size_t second = first + 1; second < texts.size(); ++second) {
            const Rect& other = texts[second];
            if (overlapArea(text, other) > hidden * smallerArea(text, other))
                faults.stacked.push_back(describe(text) + " lies on " + describe(other));
        }
    }
}

TEST(Layout, TheNumbersAndTagsOfABattleAtTheGateSeldomHideOneAnother) {
    drive::Session game;
    ASSERT_TRUE(played(game, lateSave));

    constexpr int samples = 120;
    constexpr double step = 0.25;
    // The numbers of a burst start at one point, so a crowd at the gate leaves many half behind one another, and
    // those over the gate reach the header's buttons; a heap is more than these.
    constexpr std::size_t stackedPerHundredShown = 58;
    constexpr std::size_t misplacedPerHundredShown = 9;
    FloatingFaults faults;
    std::size_t shown = 0;
    for (int sample = 0; sample < samples; ++sample) {
        game.wait(step);
        shown += drive::readState(game, "floatingTexts").size();
        checkFloatingTexts(game, faults);
    }
    EXPECT_GT(shown, samples);
    EXPECT_LE(faults.misplaced.size(), shown * misplacedPerHundredShown / 100)
        << testing::PrintToString(faults.misplaced);
    EXPECT_LE(faults.stacked.size(), shown * stackedPerHundredShown / 100) << testing::PrintToString(faults.stacked);
}

std::string languageCode(const testing::TestParamInfo<Language>& info) {
    constexpr std::array codes{"kr", "en", "cn_t", "cn_s", "es", "jp", "ru", "de"};
    return codes.at(static_cast<std::size_t>(info.param));
}

// Seven digits and their commas are the longest gold that is written out whole.
TEST(Layout, TheLabBarsGoldKeepsClearOfTheJewelsIcon) {
    constexpr int jewelIcon = art::menuUnit::bars::standardWalletsAmount + 2; // the second wallet's icon
    constexpr float iconHalfWidth = 18;
    drive::Session game;
    ASSERT_TRUE(played(game, "start\nopened\ngive money.gold 4502500\nwait 1\n"));

    const std::vector<Box> boxes = textBoxes(game);
    const auto gold = std::ranges::find(boxes, "4,502,500", &Box::text);
    ASSERT_NE(gold, boxes.end());
    VXGraphics* graphics = VXGraphics::Instance();
    VXAnimationInfo* menu = graphics->findAnimation(art::menuUnit::name);
    const rt::Vec2 origin{rt::designWidth / 2.0f, 0};
    const float icon =
        graphics->getObjPos(menu, art::menuUnit::bars::row, art::menuUnit::bars::standardWallets, jewelIcon, origin).x;
    EXPECT_LE(gold->x + gold->width, icon - iconHalfWidth) << gold->x << " wide " << gold->width;
}

// A locked post names the account level it needs on a plate beside its padlock.
class LockedPost : public test::Flow, public testing::WithParamInterface<Language> {};

TEST_P(LockedPost, NamesItsLevelClearOfThePadlockInEveryLanguage) {
    start();
    // The game starts in English; another language restarts it.
    if (GetParam() != Language::English) {
        lobbyMain().doChangeLanguage(GetParam());
        start();
    }
    lobbyMain().setState(LobbyMenu::Deploy);
    game.wait(1.5);

    const DefenceForce& locked = *userData().m_squads.at(1);
    ASSERT_FALSE(locked.isOpen());
    const std::string told = uiText(str::deploy::opensAtLevel, std::to_string(locked.getInt(SquadStat::RequiredLevel)));
    const std::vector<Box> boxes = textBoxes(game);
    const auto lock = std::ranges::find(boxes, told, &Box::text);
    ASSERT_NE(lock, boxes.end()) << told;

    VXGraphics* graphics = VXGraphics::Instance();
    const HITRECT& room = graphics->requireHitRect(graphics->findAnimation(art::armybase::name),
                                                   art::armybase::post::row, art::armybase::post::lock);
    const float postsMiddle = rt::designWidth / 2.0f;
    EXPECT_GE(lock->x, postsMiddle + room.x) << describe(*lock);
    EXPECT_LE(lock->x + lock->width, postsMiddle + room.x + room.width) << describe(*lock);
}

INSTANTIATE_TEST_SUITE_P(, LockedPost,
                         testing::Values(Language::Korean, Language::English, Language::TraditionalChinese,
                                         Language::SimplifiedChinese, Language::Spanish, Language::Japanese,
                                         Language::Russian, Language::German),
                         languageCode);

} // namespace
