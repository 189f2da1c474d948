/*
 * Checks text from the choice of language to the labels that reach the scene. Size, colour,
 * outline and line width are set on g and hold for later calls, and a drawing call turns its
 * string into labels, one for each piece between tags. The tests look labels up by index in
 * drawing order, so an extra label shifts those after it, and nextFrame starts the list afresh.
 */
#include "engine/core/VXInteger.h"
#include "runtime/scene/Font.h"
#include "tests/support/TestGraphics.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

struct TextDrawing : testing::Test, test::TestGraphics {
    // At size 0 nothing is shown, so the tests start from size 1.
    TextDrawing() { g->fntSetSize(1); }

    rt::Vec2 topCenter(int label) const { return onScreen(scene.labels()[label].position); }
    // A label's x is the middle of its text, so the left edge lies half the width before it.
    float leftOf(int label) const { return topCenter(label).x - g->getStringSize(label).width / 2; }
};

TEST_F(TextDrawing, TheLanguageComesFromTheSettingOrElseFromTheDevice) {
    const struct {
        const char *locale, *setting;
        Language expected;
    } cases[] = {
        {"ko_KR", nullptr, Language::Korean},
        {"zh_CN", nullptr, Language::SimplifiedChinese},
        {"zh_TW", nullptr, Language::TraditionalChinese},
        {"de_AT", nullptr, Language::German},
        {"fr_FR", nullptr, Language::English},
        {"de_DE", "5", Language::Japanese},
        {"de_DE", "8", Language::English},
        {"de_DE", "-1", Language::English},
        {"de_DE", "german", Language::Korean},
    };
    // A number outside the languages gives English, and a setting that is no number gives Korean.
    // The constructor writes its choice back, so LANGUAGE has to be removed each time or one case
    // would decide the next.
    for (const auto& [locale, setting, expected] : cases) {
        rt::DesktopDevice abroad({.locale = locale});
        rt::services().device = &abroad;
        settings.remove("LANGUAGE");
        if (setting)
            settings.setString("LANGUAGE", setting);
        EXPECT_EQ(VXGraphics(720, 1280, 720).m_language, expected);
        EXPECT_EQ(settings.getString("LANGUAGE"), std::to_string(static_cast<int>(expected)));
    }
}

TEST_F(TextDrawing, StringsChangeLanguageOnlyWhenLoadedAgain) {
    addStringList("string_etc_en", {"yes"});
    addStringList("string_etc_cn_s", {"是"});
    g->loadStrData();
    g->setLanguage(Language::SimplifiedChinese);
    EXPECT_EQ(g->getStrData(0), "yes");
    g->loadStrData();
    EXPECT_EQ(g->getStrData(0), "是");
    // A language without a string list gives empty strings after loading, not those of the
    // language before.
    g->setLanguage(Language::German);
    g->loadStrData();
    EXPECT_EQ(g->getStrData(0), "");
}

TEST_F(TextDrawing, BigNumbersTakeTheirUnitsFromTheLoadedTable) {
    VXInteger value(12'500'000);
    value.setString();
    EXPECT_THAT(value.displayText(), testing::EndsWith("M"));
}

TEST_F(TextDrawing, AlignsItsBoxAndHangsThirtyTwoUnitsAboveThePoint) {
    // The rise of 32 units grows with the size, here to 64. Center keeps the position on that
    // point, TopLeft moves it right and down by half the box, and BottomRight moves it the other
    // way.
    g->fntSetSize(2);
    const auto [width, height] = g->getStringLen("Gold");
    g->drawString(300, 400, "Gold", Align::Center);
    g->drawString(300, 400, "Gold", Align::TopLeft);
    g->drawString(300, 400, "Gold", Align::BottomRight);
    EXPECT_EQ(topCenter(0), (rt::Vec2{300, 400 - 64}));
    EXPECT_EQ(topCenter(1), (rt::Vec2{300 + width / 2, 400 - 64 + height / 2}));
    EXPECT_EQ(topCenter(2), (rt::Vec2{300 - width / 2, 400 - 64 - height / 2}));
}

TEST_F(TextDrawing, LargeLastsForOneCallAndSizeZeroShowsNothing) {
    g->drawString(0, 0, "a", Align::Center, true);
    EXPECT_EQ(scene.labels()[0].scale, 3.5f);
    EXPECT_EQ(g->getStringLen("a", true).width, 3.5f * g->getStringLen("a").width);

    // After the reset nothing is drawn or measured, and the marquee reports its end at once, so a
    // caller that waits for it does not hang.
    g->fntReset();
    float offset = 0;
    g->drawString(0, 0, "a", Align::Center);
    EXPECT_TRUE(g->drawMovingString(0, 0, 10, "a", offset, Align::Center));
    EXPECT_EQ(g->getStringLen("a"), rt::Size{});
    EXPECT_EQ(scene.labels().size(), 1u);
}

TEST_F(TextDrawing, OnlyPlainTextWrapsAndAtScreenPixels) {
    const std::string words = "one two three four five six seven eight nine ten";
    g->fntSetLineWidth(300);
    g->fntSetSize(0.5f);
    g->drawString(0, 0, words, Align::TopLeft);
    g->drawString(0, 0, "<c000000>" + words, Align::TopLeft);
    // The limit counts pixels after scaling. Applied before it, 300 would come out as 150 on the
    // screen at size 0.5, which the lower bound of 200 rules out.
    EXPECT_THAT(g->getStringSize(0).width, testing::AllOf(testing::Gt(200), testing::Le(300)));
    EXPECT_GT(g->getStringSize(1).width, 300);
}

TEST_F(TextDrawing, ATagColoursItsRunAndTheWholeLineIsAligned) {
    g->setColor(0x102030);
    g->drawString(360, 100, "Gold <cFFD700>500</c> won", Align::Center);
    ASSERT_THAT(texts(), ElementsAre("Gold ", "500", " won"));
    EXPECT_EQ(scene.labels()[1].color, (rt::Color{255, 215, 0}));
    EXPECT_EQ(scene.labels()[2].color, (rt::Color{0x10, 0x20, 0x30}));
    // The line is centred by its width without the tags, and each piece starts where the one
    // before it ends.
    EXPECT_FLOAT_EQ(leftOf(0), 360 - g->getStringLen("Gold 500 won").width / 2);
    EXPECT_FLOAT_EQ(leftOf(1), leftOf(0) + g->getStringSize(0).width);
    EXPECT_EQ(topCenter(2).y, 100 - 32);
}

TEST_F(TextDrawing, BrokenMarkupIsHarmless) {
    // A '>' ends a piece and is dropped, and empty pieces get no label. Missing or unreadable
    // colour digits count as zero, so FF alone is 0xFF0000. Closing tags do not unwind nesting:
    // after 111111 and 222222 two of them end at 0x111111, not at black.
    const struct {
        std::string_view text;
        std::vector<std::string> shown;
        int colorAfter;
    } cases[] = {
        {"A<b>B", {"A", "<b", "B"}, 0}, {">>a>b<", {"a", "b", "<"}, 0},  {"<c", {}, 0},
        {"<cFF>x", {"x"}, 0xFF0000},    {"<czz12zz>x", {"x"}, 0x001200}, {"<c111111><c222222></c></c>", {}, 0x111111},
    };
    for (const auto& [text, shown, colorAfter] : cases) {
        nextFrame();
        // A tag left open leaves its colour on g, so each case starts from black again.
        g->setColor(rgb::black);
        g->drawString(0, 0, text, Align::Center);
        EXPECT_EQ(texts(), shown) << text;
        EXPECT_EQ(g->m_color.packed, colorAfter) << text;
    }

    nextFrame();
    std::string manyPieces;
    for (int i = 0; i < 120; ++i)
        manyPieces += "<cFF0000>x</c>";
    g->drawString(0, 0, manyPieces, Align::Center);
    EXPECT_EQ(scene.labels().size(), 120u);
}

TEST_F(TextDrawing, ALineFeedInTaggedTextTakesALabelAndOneLine) {
    // The line feed becomes a label of its own but moves down one line only, so the words lie half
    // a line height above and below 200 - 32.
    g->drawString(100, 200, "<c000000>up\ndown", Align::MiddleLeft);
    ASSERT_THAT(texts(), ElementsAre("up", "\n", "down"));
    EXPECT_EQ(topCenter(0).y, 200 - 32 - rt::Font::lineHeight / 2);
    EXPECT_EQ(topCenter(2).y, 200 - 32 + rt::Font::lineHeight / 2);
    EXPECT_FLOAT_EQ(leftOf(2), 100);
}

TEST_F(TextDrawing, GoesGreyWithTheShaderAndItsOutlineFadesWithIt) {
    g->setColor(30, 60, 91);
    g->setAlpha(100);
    g->fntSetOutLine(true, 0x010203);
    g->setAniShader(Shader::Gray);
    g->drawString(0, 0, "a", Align::Center);
    // Grey is the plain average, (30 + 60 + 91) / 3 = 60 without the fraction. The outline keeps
    // its colour and takes over only the alpha.
    EXPECT_EQ(scene.labels()[0].color, (rt::Color{60, 60, 60, 100}));
    EXPECT_EQ(scene.labels()[0].outlineColor, (rt::Color{1, 2, 3, 100}));
}

TEST_F(TextDrawing, AMarqueeScrollsTwoCopiesInsideItsBox) {
    const std::string_view text = "a text that is far too long for its box";
    const float width = g->getStringLen(text).width;
    float offset = -30;
    EXPECT_FALSE(g->drawMovingString(50, 500, 200, text, offset, Align::MiddleLeft));
    // The first copy starts from the middle of the box, 50 + 100, moved by the offset, and the
    // second follows after a gap of 50.
    EXPECT_NEAR(leftOf(0), 50 + 100 - 30, 0.01);
    EXPECT_NEAR(leftOf(1), leftOf(0) + width + 50, 0.01);
    EXPECT_FLOAT_EQ(offset, -30 - 40 * frameTime);
    // The box reaches 100 above and below y 500. Clips count y from the bottom, so the lower edge
    // at 600 becomes 1280 - 600.
    EXPECT_EQ(scene.clips().back(), (rt::Rect{50, 1280 - 600, 200, 200}));
    EXPECT_EQ(g->m_clip.rect(), rt::Scene::wholeScreen);

    // A pass is the text's width plus the gap of 50. From 99 - 2 × width that would lead to 149 -
    // width, and the offset restarts at 150 - width, so the first copy takes the second one's
    // place almost exactly.
    offset = 99 - 2 * width;
    EXPECT_TRUE(g->drawMovingString(50, 500, 200, text, offset, Align::MiddleLeft));
    EXPECT_FLOAT_EQ(offset, 150 - width - 40 * frameTime);
}

TEST_F(TextDrawing, AMarqueeThatFitsStandsForFiveSeconds) {
    // With frames of one second the offset counts the time: -4 becomes -5 in the first call, and
    // the second reports the end. Text that fits is drawn once per call, so label 1 belongs to the
    // second call.
    g->m_frameTime = 1;
    float offset = -4;
    EXPECT_FALSE(g->drawMovingString(50, 500, 200, "ok", offset, Align::Center));
    EXPECT_TRUE(g->drawMovingString(50, 500, 200, "ok", offset, Align::Center));
    EXPECT_EQ(topCenter(1).x, 50);
}

} // namespace
