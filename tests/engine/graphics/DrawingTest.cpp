/*
 * Checks what drawing calls leave in the recorded scene and in the state VXGraphics keeps. The
 * tests draw through g and then read the queued sprites, labels, shapes and clips. Colour, alpha,
 * clip and font size stay set between calls, so they must be set before the drawing that depends
 * on them. Calls count y down from the top, whereas the scene counts it up from the bottom of a
 * 1280 high screen, which is why expected positions look flipped.
 */
#include "engine/graphics/ScopedState.h"
#include "runtime/ContentMisses.h"
#include "tests/support/TestGraphics.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

struct Drawing : testing::Test, test::TestGraphics {};

TEST_F(Drawing, FitsTheLayoutToTheScreen) {
    // The scale is the smaller of width / 720 and height / 1280: 1536 x 2048 gives 1.6, not 2.13.
    // The panel is 359.6 units times that scale, and the taller screens add 50 or 100 units first:
    // (359.6 + 100) * 1.5 = 689.4.
    const struct {
        int width, height;
        float scale, panel;
        bool wide;
        float spare;
    } screens[] = {
        {720, 1280, 1, 359.6f, true, 0},
        {1080, 1920, 1.5f, 539.4f, true, -456},
        {1080, 2400, 1.5f, 689.4f, false, -456},
        {720, 1520, 1, 459.6f, false, 0},
        {1536, 2048, 1.6f, 575.36f, true, -102.4f},
        {720, 1400, 1, 409.6f, false, 0},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.height);
        const VXGraphics graphics(screen.width, screen.height, 720);
        EXPECT_FLOAT_EQ(graphics.m_scale, screen.scale);
        EXPECT_FLOAT_EQ(graphics.m_bottomPanelHeight, screen.panel);
        EXPECT_EQ(graphics.m_isWide, screen.wide);
        EXPECT_EQ(graphics.m_anchorX[0], (rt::Vec2{screen.width / 2.0f, screen.height / 2.0f}));
        EXPECT_NEAR(graphics.m_anchorX[1].x - graphics.m_centerX, -screen.spare / 8, 0.001);
        EXPECT_NEAR(graphics.m_anchorX[4].x - graphics.m_centerX, screen.spare / 4, 0.001);
    }
    EXPECT_EQ(VXGraphics::Instance(1, 1, 0, 1)->m_width, 720);
    EXPECT_EQ(rt::contentMisses().count(), 0u);
}

TEST_F(Drawing, DropsWhatAFrameCannotHoldAndStartsAfreshInTheNext) {
    g->fntSetSize(1);
    // Goes one round past the sprite limit; labels and shapes fill up long before.
    for (int i = 0; i <= VXGraphics::maxSprites; ++i) {
        g->fillRect(0, 0, 1, 1);
        g->drawString(0, 0, "a<c123456>b", Align::Center);
        g->drawLine(0, 0, 1, 1);
    }
    EXPECT_EQ(scene.sprites().size(), 6000u);
    EXPECT_EQ(scene.labels().size(), 250u);
    EXPECT_EQ(scene.shapes().size(), 50u);
    // A sprite advances the order by five, a label or shape by one, and a dropped item not at all.
    EXPECT_EQ(g->m_drawOrder, 6000 * 5 + 250 + 50);
    // With the labels used up, even measuring a text yields a zero size.
    EXPECT_EQ(g->getStringLen("a"), rt::Size{});

    nextFrame();
    g->fillRect(0, 0, 1, 1);
    EXPECT_EQ(scene.sprites().size(), 1u);
    EXPECT_EQ(scene.items().back().order, 0);
    EXPECT_EQ(g->m_lastLabelCount, 250);
}

TEST_F(Drawing, ShowsOnlyLinesAndSlicesWhileSwitchedOff) {
    g->fntSetSize(1);
    g->setDraw(false);
    g->fillRect(0, 0, 1, 1);
    g->drawRect(0, 0, 1, 1);
    g->drawString(0, 0, "plain", Align::Center);
    g->drawString(0, 0, "<c00FF00>tagged", Align::Center);
    EXPECT_EQ(g->m_drawOrder, 0);
    EXPECT_GT(g->getStringLen("measured").width, 0);
    g->drawLine(0, 0, 1, 1);
    g->fillArc(0, 0, 1, 90, 1, 1);
    EXPECT_EQ(scene.shapes().size(), 2u);
}

TEST_F(Drawing, AClipArrivesWithTheNextSpriteAndNotWithAShape) {
    g->setClip(-10, -10, 100, 100, false);
    EXPECT_EQ(g->m_clip, (ClipEdges{0, 0, 90, 90}));
    g->drawLine(0, 0, 1, 1);
    EXPECT_TRUE(scene.clips().empty());
    g->fillRect(0, 0, 1, 1);
    g->fillRect(0, 0, 1, 1);
    // Two fills under one clip queue it once. Its y counts from the bottom: 1280 - 90 = 1190.
    EXPECT_THAT(scene.clips(), ElementsAre(rt::Rect{0, 1190, 90, 90}));
    EXPECT_EQ(scene.items()[1].kind, rt::Scene::Kind::Clip);
}

TEST_F(Drawing, NarrowsTheClipAndReturnsToTheRememberedOne) {
    g->setClip(100, 100, 200, 200, true);
    // Each area is cut against the remembered square from 100 to 300. One wholly above it
    // collapses to zero height, while one wholly below keeps its top of 400 with a bottom of 300,
    // so edges can come out inverted.
    const std::pair<rt::Rect, ClipEdges> cases[] = {
        {{120, 130, 10, 20}, {120, 130, 130, 150}},
        {{50, 250, 100, 100}, {100, 250, 150, 300}},
        {{100, 0, 500, 50}, {100, 100, 300, 100}},
        {{100, 400, 50, 50}, {100, 400, 150, 300}},
    };
    for (const auto& [area, expected] : cases) {
        g->setClip2(area.x, area.y, area.width, area.height);
        EXPECT_EQ(g->m_clip, expected);
        g->recoverClip();
        EXPECT_EQ(g->m_clip, (ClipEdges{100, 100, 300, 300}));
    }
}

TEST_F(Drawing, KeepsTheFormsOfTheColourInStep) {
    g->setARGB(0x80FF8000);
    EXPECT_EQ(g->m_color.packed, 0xFF8000);
    EXPECT_EQ(g->m_color.floats, (AniTint{255 / 256.0f, 0.5f, 0}));
    EXPECT_EQ(g->m_alpha.value, 0.5f);
    // Bytes become floats by dividing by 256, but floats become bytes by clamping, multiplying by
    // 255 and cutting the fraction: 127.5 gives 0x7F. A round trip can therefore lose a step.
    g->setColorF(2.55f, 0.5f, -1);
    EXPECT_EQ(g->m_color.packed, 0xFF7F00);
    EXPECT_EQ(g->m_alpha.byte, 128);
    for (const auto& [alpha, byte] : {std::pair{1.5f, 255}, {-0.2f, 0}, {0.5f, 127}}) {
        g->setAlphaF(alpha);
        EXPECT_EQ(g->m_alpha.byte, byte);
        EXPECT_EQ(g->m_alpha.value, std::clamp(alpha, 0.0f, 1.0f));
    }
}

TEST_F(Drawing, FillsARectangleWithOneStretchedTexel) {
    g->setColor(255, 128, 0);
    g->setAlpha(64);
    g->setAniShader(Shader::Gray);
    g->fillRect(10, 20, 100, 50);
    const rt::Sprite& sprite = scene.sprites().front();
    // The sprite is placed by its lower left corner: 1280 - 20 - 50 = 1210.
    EXPECT_EQ(sprite.position, (rt::Vec2{10, 1210}));
    EXPECT_EQ(sprite.scale, (rt::Vec2{100, 50}));
    EXPECT_EQ(sprite.color, (rt::Color{255, 128, 0, 64}));
    EXPECT_EQ(sprite.program, rt::ProgramId::BuiltIn);
}

TEST_F(Drawing, FansASliceFromItsCentreAndClampsTheSweep) {
    // Angles count from 1 at the top and run anticlockwise, so 91 is the left. The radii are 30
    // across and 10 up.
    g->fillArc(100, 200, 1, 91, 30, 10);
    const auto quarter = scene.points(scene.shapes().back());
    EXPECT_EQ(onScreen(quarter[0]), (rt::Vec2{100, 200}));
    EXPECT_EQ(onScreen(quarter[1]), (rt::Vec2{100, 190}));
    EXPECT_EQ(onScreen(quarter.back()), (rt::Vec2{70, 200}));

    for (const auto& [first, last, points] : {std::tuple{-5, 9999, 360u}, {0, 360, 360u}, {400, 10, 1u}, {1, -3, 1u}}) {
        g->fillArc(0, 0, first, last, 1, 1);
        EXPECT_EQ(scene.shapes().back().pointCount, points);
    }
}

TEST_F(Drawing, GuardsPutTheStateBackExactly) {
    g->setAlpha(255);
    g->setClip2(0, 0, 300, 300);
    {
        // Sending 255 / 256 back through setAlphaF would give the byte 254, so the guard has to
        // restore both forms of the alpha.
        const ScopedAlpha faded(g, 0.5f);
        const ScopedTint red(g, 0xFF0000);
        const ScopedClip clipped(g, 200, 200, 500, 500);
        // The guard's clip is also the remembered one, so recoverClip inside the scope cannot
        // widen it.
        g->recoverClip();
        EXPECT_EQ(g->m_clip, (ClipEdges{200, 200, 300, 300}));
    }
    EXPECT_EQ(g->m_alpha.byte, 255);
    EXPECT_EQ(g->m_alpha.value, 255 / 256.0f);
    EXPECT_EQ(g->m_aniState.tint.factors, AniTint{});
    EXPECT_EQ(g->m_clip, (ClipEdges{0, 0, 300, 300}));
    EXPECT_EQ(g->m_savedClip, rt::Scene::wholeScreen);
}

TEST_F(Drawing, TheLobbyPanelStartsWhereItWasLeft) {
    g->initLobbyUIH();
    EXPECT_EQ(g->m_lobbyPanelY, (rt::Vec2{360, g->m_bottomPanelHeight}));
    settings.setString("LOBBYUIH", "down");
    g->initLobbyUIH();
    EXPECT_TRUE(g->m_lobbyPanel.isRaised());
    EXPECT_EQ(g->m_lobbyPanelY.y, 0);
    EXPECT_EQ(g->procLobbyUIH(), 0);
}

TEST_F(Drawing, TheLobbyPanelSlidesForOneSecondFromTheFarEnd) {
    g->initLobbyUIH();
    g->doChangeLobbyUIH();
    EXPECT_EQ(settings.getString("LOBBYUIH"), "UP");
    EXPECT_NEAR(g->procLobbyUIH(), -59.93, 0.01);
    // Reversing after one frame does not continue from the current place: the slide restarts at 0
    // and covers the full height.
    g->doChangeLobbyUIH();
    EXPECT_EQ(settings.getString("LOBBYUIH"), "DOWN");
    EXPECT_EQ(g->m_lobbyPanelY.y, 0);

    int frames = 0;
    for (; g->m_lobbyPanel.isSliding() && frames < 100; ++frames)
        g->procLobbyUIH();
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_NEAR(g->m_lobbyPanelY.y, 359.6, 0.01);
}

} // namespace
