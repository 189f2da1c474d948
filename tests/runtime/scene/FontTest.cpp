/*
 * Lays out real text with a font from the asset pack and checks measuring, line breaks, broken
 * bytes, invisible characters, script forms and the reuse of layouts. The fixture's helpers reduce
 * a layout to its width or to a glyph count for each line. Two tests hand layouts to a scene as
 * raw pointers and then ask it for its visible texts.
 */
#include "runtime/scene/Font.h"

#include "runtime/scene/Scene.h"
#include "runtime/storage/FolderAssets.h"
#include "runtime/storage/MemoryAssets.h"
#include "tests/support/Paths.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using rt::Font;
using testing::ElementsAreArray;

struct FontTest : testing::Test {
    float widthOf(std::string_view text) { return font.layout(text)->size().width; }

    // Sorts glyphs into lines by pen height: a pen one lineHeight past firstBaseline rounds to
    // index 1. Lines without glyphs keep a count of 0, and at() throws if a glyph lies outside
    // lineCount().
    std::vector<int> glyphsPerLine(std::string_view text, float wrapWidth) {
        const auto layout = font.layout(text, wrapWidth);
        std::vector<int> counts(layout->lineCount());
        for (const auto& glyph : layout->glyphs())
            ++counts.at(std::lround((glyph.pen.y - Font::firstBaseline) / Font::lineHeight));
        return counts;
    }

    rt::FolderAssets assets{test::packDir()};
    Font font{assets};
};

TEST_F(FontTest, PiecesOfALineMeasureAsMuchAsTheWhole) {
    EXPECT_NEAR(widthOf("Gold ") + widthOf("500") + widthOf(" won"), widthOf("Gold 500 won"), 0.01);
    EXPECT_EQ(font.layout("漢字")->size(), (rt::Size{2 * Font::baseSize, Font::lineHeight}));
    EXPECT_EQ(font.layout("\n")->size(), (rt::Size{0, Font::lineHeight}));
    EXPECT_EQ(font.layout("")->size(), rt::Size{});
}

TEST_F(FontTest, LinesBreakWhereEachScriptAllows) {
    // Spaces get no glyph, so "one two three" gives 6 and 5. A final newline adds no line, and a
    // word too long for a line is moved down and then cut, as in 1, 3, 3, 1. In "ゾンビ。ゾ" three
    // characters would fit, but 。 may not begin a line, so ビ goes down with it.
    const struct {
        std::string_view text, widestLine;
        std::vector<int> glyphs;
    } cases[] = {
        {"one two three", "one two", {6, 5}},    {"one   on", "one", {3, 2}},
        {"no\n\nwraps\n", "wraps", {2, 0, 5}},   {"one\u2028two", "two", {3, 3}},
        {"1 0000000", "000", {1, 3, 3, 1}},      {"well-known", "known", {5, 5}},
        {"僵尸僵尸僵尸僵", "僵尸僵", {3, 3, 1}}, {"ゾンビ。ゾ", "ビ。ゾ", {2, 3}},
        {"僵尸「僵」", "「僵」", {2, 3}},        {"좀비 연구소", "연구소", {2, 3}},
    };
    for (const auto& [text, widestLine, glyphs] : cases) {
        const float width = widthOf(widestLine);
        EXPECT_THAT(glyphsPerLine(text, width + 1), ElementsAreArray(glyphs)) << text;
        EXPECT_NEAR(font.layout(text, width + 1)->size().width, width, 1) << text;
    }
    // No glyph fits in a width of 1, yet each line still takes one, so wrapping comes to an end.
    EXPECT_THAT(glyphsPerLine("abc", 1), ElementsAreArray({1, 1, 1}));
}

TEST_F(FontTest, MalformedTextKeepsItsSoundCharacters) {
    const auto last = [&](std::string_view text) { return font.layout(text)->glyphs().back().index; };
    // A broken run becomes one replacement glyph even when it is several bytes long, and it must
    // not swallow the sound character after it: bad plus "z" gives 2 glyphs.
    for (const std::string bad : {"\x80", "\xE3\x81", "\xC0\xAF", "\xED\xA0\x80", "\xF7\xBF\xBF\xBF", "\xFF",
                                  "\x80\x80", "\xE3\x81\xFF", "\xF4\x90\x80\x80"}) {
        EXPECT_EQ(last(bad), last("\uFFFD"));
        EXPECT_EQ(last(bad + "z"), last("z"));
        EXPECT_EQ(font.layout(bad + "z")->glyphs().size(), 2u);
    }
    constexpr std::uint32_t missingGlyph = 0;
    EXPECT_NE(last("\uFFFD"), missingGlyph) << "a replacement character shows as the box of a missing glyph";
}

TEST_F(FontTest, CharactersThatNothingDrawsTakeNoRoom) {
    for (const std::string_view hidden : {"\u200B", "\u00AD", "\uFEFF", "\u2060", "\u202E", "\uFE0F"}) {
        const std::string text = "a" + std::string(hidden) + "b";
        EXPECT_EQ(font.layout(text)->glyphs().size(), 2u) << text;
        EXPECT_NEAR(widthOf(text), widthOf("ab"), 0.01) << text;
    }
}

TEST_F(FontTest, TheScriptChoosesTheFormOfACharacter) {
    const auto japanese = font.layout("骨");
    font.setScript(Font::Script::SimplifiedChinese);
    EXPECT_NE(font.layout("骨")->glyphs()[0].index, japanese->glyphs()[0].index);
}

TEST_F(FontTest, ChangingTextsReuseMemoryButNeverALayoutOnScreen) {
    rt::Scene scene;
    scene.add(rt::Label{.layout = font.layout("shown").get(), .position = {360, 640}}, 0);
    const rt::TextLayout* steady = font.layout("steady").get();
    // Collects the distinct addresses handed out: fewer than 2,000 for 20,000 texts means that
    // memory is used again. "steady" is asked for in every round and must stay in place, while
    // "shown" is not asked for again, so its use in the scene has to protect it.
    std::set<const rt::TextLayout*> records;
    for (int number = 0; number < 20'000; ++number) {
        records.insert(font.layout(std::to_string(number)).get());
        ASSERT_EQ(font.layout("steady").get(), steady);
    }
    EXPECT_LT(records.size(), 2'000u);
    EXPECT_EQ(scene.visibleTexts().at(0).text, "shown");
}

TEST_F(FontTest, OnlyTextsThatCanBeSeenAreListed) {
    rt::Scene scene;
    const auto add = [&](std::string_view text, rt::Vec2 position, rt::Color color = {}) {
        scene.add(rt::Label{.layout = font.layout(text).get(), .position = position, .scale = 2, .color = color}, 0);
    };
    add("beside the screen", {-900, 600});
    add("faded", {360, 600}, {255, 255, 255, 0});
    scene.setClip({0, 550, 720, 100}, 0);
    add("scrolled away", {360, 500});
    add("漢字", {360, 600});

    const auto texts = scene.visibleTexts();
    ASSERT_EQ(texts.size(), 1u);
    // Two characters at scale 2 are 140 wide and centred on 360, so the box begins at 290. In
    // height it reaches from the clip's edge at 550 to the label's own 600.
    EXPECT_EQ(texts[0].box, (rt::Rect{290, 550, 140, 50}));
}

TEST(Font, AMissingOrDamagedFileGivesEmptyLayouts) {
    rt::MemoryAssets assets;
    EXPECT_EQ(Font(assets).layout("text")->size(), rt::Size{});
    assets.add(Font::path, "not a font");
    EXPECT_TRUE(Font(assets).layout("text")->glyphs().empty());
}

} // namespace
