/*
 * Checks what animations draw and how they advance, by playing small rows into a recorded scene.
 * The Animation fixture loads rows with use(), moves the frame time and draws with step(), and
 * turns the dots seen into short strings with trace() and shown(). Between calls the ticker
 * carries the clock, the frame reached, the clocks of linked rows and the emitters, while size,
 * flip, speed and pause are state on g. Rows come in two sorts, frame by frame and key frames, and
 * many tests run both because they differ in timing and in how they apply that state.
 */
#include "engine/graphics/ScopedState.h"
#include "engine/graphics/animation/FilledText.h"
#include "runtime/ContentMisses.h"
#include "tests/support/AniStage.h"

#include <gmock/gmock.h>

namespace {

namespace gap = test::gap;
using testing::ElementsAre;
using testing::IsEmpty;

// Draws start from here and IsOffsetBy takes it off again, so expected places can be written
// relative to the animation.
constexpr rt::Vec2 origin{100, 200};
constexpr bool keyed = true;
// Just over one time unit of 30 ms.
constexpr float tick = 0.0301f;

MATCHER_P2(IsOffsetBy, x, y, "") {
    *result_listener << "offset " << arg.x - origin.x << ", " << arg.y - origin.y;
    // The tolerance lets a rounded figure such as 14.14 stand for 14.142.
    return std::hypot(arg.x - origin.x - x, arg.y - origin.y - y) < 0.01;
}

// Frame n shows dot n, and each lasts one time unit.
gap::Row counting(int frames, bool keyFrames = false) {
    // Key frames need a length to have a place on the time line. Frame-by-frame rows are timed by
    // their time unit and leave it at 0.
    gap::Row row{.keyFrames = keyFrames};
    for (int dot = 0; dot < frames; ++dot)
        row.frames.push_back({.objects = {{.item = dot}}, .length = keyFrames ? 1 : 0});
    return row;
}

// A length of 1000 units is 30 seconds, so a key-frame row stays on its one frame for a whole
// test.
gap::Row still(std::vector<gap::Object> objects, bool keyFrames = false) {
    return {.frames = {{.objects = std::move(objects), .length = 1000}}, .keyFrames = keyFrames};
}

// Plays one animation with one ticker. A test calls use() first, which also gives it a fresh
// ticker, and then sets up the ticker as it needs.
class Animation : public testing::Test, protected test::AniStage {
protected:
    // Loads rows that may use the dots, the sparks and each other.
    void use(std::vector<gap::Row> rows, std::vector<gap::Param> params = {{}}) {
        // The old rows must go first: each call loads under the name "test", and the cache returns
        // an animation it already holds instead of reading the new rows.
        g->freeAniData(ani);
        ticker = {};
        ani = load("test", {.rows = std::move(rows),
                            .sheets = {"dots"},
                            .subs = {"SELF"},
                            .particles = {"spark"},
                            .params = std::move(params)});
    }

    bool step(float seconds = 0, int row = 0) {
        // A new frame also empties the scene, so dots() shows this draw alone. With 0 seconds the
        // row is drawn again without moving on.
        nextFrame(seconds);
        return g->drawAni(ani, origin, row, &ticker);
    }

    // One word per call: the dots shown, "*" for a new frame and "!" for the end of a loop.
    std::string trace(int calls, float seconds = tick) {
        std::string words;
        for (int call = 0; call < calls; ++call) {
            const bool ended = step(seconds);
            words += fmt::format("{}{}{}{}", call > 0 ? " " : "", fmt::join(dots(), ""), ticker.newFrame ? "*" : "",
                                 ended ? "!" : "");
        }
        return words;
    }

    // The first dot of each call.
    std::string shown(int calls, float seconds = tick) {
        std::string first;
        for (int call = 0; call < calls; ++call) {
            step(seconds);
            first += dots().empty() ? "-" : std::to_string(dots().front());
        }
        return first;
    }

    VXAnimationInfo* ani = nullptr;
    VXTicker ticker;
};

TEST_F(Animation, RowsLoopOrHoldAtTheirLimit) {
    // Frame-by-frame rows draw first and then advance, so the first call shows 0. Key-frame rows
    // advance first, so the first 30 ms already show 1. With a limit of 2, a frame-by-frame row
    // reports only its second end and then runs on, while a key-frame row also reports its first
    // wrap and then holds dot 2, reporting the end on each call.
    const struct {
        gap::Row row;
        int loopLimit;
        std::string_view expected;
    } cases[] = {
        {counting(3), VXTicker::endless, "0* 1* 2! 0* 1* 2! 0* 1*"},
        {counting(3), VXTicker::once, "0* 1* 2! 2! 2! 2! 2! 2!"},
        {counting(3), 2, "0* 1* 2 0* 1* 2! 2 0*"},
        {counting(1), VXTicker::endless, "0*! 0*! 0*! 0*! 0*! 0*! 0*! 0*!"},
        {{.frames = counting(2).frames, .timeUnit = 0}, 0, "0* 1 0* 1 0* 1 0* 1"},
        {counting(3, keyed), VXTicker::endless, "1* 2* 0! 1* 2* 0! 1* 2*"},
        {counting(3, keyed), 2, "1* 2* 0! 1* 2* 2! 2! 2!"},
    };
    for (const auto& [row, loopLimit, expected] : cases) {
        use({row});
        ticker.reset(loopLimit);
        EXPECT_EQ(trace(8), expected);
    }
}

TEST_F(Animation, ARowTakenOverWithoutAResetShowsAFrameThatItHas) {
    use({counting(5), counting(3)});
    // Frame 4 is outside a row of three frames. An endless ticker falls back to the first frame,
    // one that plays once to the last.
    const std::pair<int, int> cases[] = {{VXTicker::endless, 0}, {VXTicker::once, 2}};
    for (const auto& [loopLimit, shownDot] : cases) {
        ticker.reset(loopLimit);
        ticker.frame = 4; // where the longer row left it
        step(0, 1);
        EXPECT_THAT(dots(), ElementsAre(shownDot)) << loopLimit;
    }
}

TEST_F(Animation, FrameByFrameRowsFollowSpeedDelayAndPause) {
    use({counting(9), counting(2)});
    // Each call adds 16.7 ms against a unit of 30, so the second call passes the first unit at
    // 33.3 ms and the third shows dot 1.
    EXPECT_EQ(shown(5, 1.0f / 60), "00112");

    // Speed 4 times the global factor of 0.5 moves two frames a tick. The pause then holds dot 6,
    // the frame reached by the last of the three calls.
    ticker.setSpeed(4);
    ticker.reset(VXTicker::once);
    g->m_speedFactor = 0.5f;
    EXPECT_EQ(shown(3), "024");
    g->setAniPause(true);
    EXPECT_EQ(shown(2), "66");
    g->setAniPause(false);

    step(0, 1);
    EXPECT_THAT(dots(), ElementsAre(1)) << "a frame left over from a longer row";

    ticker.reset();
    g->setAniDelay(2);
    EXPECT_EQ(shown(5), "00112");
}

TEST_F(Animation, KeyFrameTimeRunsInWholeMillisecondsSeenOrNot) {
    use({counting(6, keyed)});
    step(1.0f / 60);
    g->drawAni(ani, origin, 0, &ticker, false);
    g->drawAni(ani, g->m_cullLimit + 1, 0, 0, &ticker);
    {
        const ScopedDraw off(g, false);
        g->drawAni(ani, origin, 0, &ticker);
    }
    // All four calls moved the clock, but only the first one drew: the others were hidden, beyond
    // the cull limit or had drawing switched off. A sixtieth of a second is cut from 16.67 to 16
    // ms each time.
    EXPECT_EQ(dots().size(), 1u);
    EXPECT_EQ(ticker.time, 4 * 16);

    constexpr int tenHours = 36'000'001;
    // A float of this size holds only every fourth whole number, so the odd start shows whether
    // the sum was made in whole milliseconds.
    ticker.time = tenHours;
    step(1.0f / 60);
    EXPECT_EQ(ticker.time, tenHours + 16);
}

// An owner that starts each row anew as the last one ends, as a fighting unit does: the time that a frame played past
// the end belongs to the next row, so a chain of rows keeps its pace at either frame rate.
TEST_F(Animation, RowsStartedOneAfterTheOtherKeepTheirPaceAtThirtyFramesASecond) {
    constexpr float seconds = 2;
    constexpr int rowsInTime = 28; // of 70 ms each
    for (const bool keyFrames : {false, true}) {
        gap::Row row = counting(2, keyFrames);
        row.timeUnit = 35;
        use({row});
        const auto rowsPlayed = [&](float frameTime) {
            ticker.reset(VXTicker::once);
            int rows = 0;
            for (int call = 0; call < std::lround(seconds / frameTime); ++call) {
                if (step(frameTime)) {
                    ++rows;
                    // The reset must keep the time left over from the row that ended. If it were
                    // lost, a 70 ms row would take three calls of 33.3 ms, and 60 calls would
                    // finish about 20 rows instead of 28.
                    ticker.reset(VXTicker::once);
                }
            }
            return rows;
        };
        // Key frames cut each call's time to whole milliseconds, which costs 60 frames a second a little more.
        EXPECT_NEAR(rowsPlayed(1.0f / 60), rowsInTime, 1) << keyFrames;
        EXPECT_NEAR(rowsPlayed(1.0f / 30), rowsInTime, 1) << keyFrames;
    }
}

TEST_F(Animation, PlaysBackwardsOneTickPerCall) {
    use({counting(3)});
    std::vector<bool> ended;
    for (int call = 0; call < 4; ++call)
        ended.push_back(g->drawAniReverce(ani, 0, 0, 0, &ticker));
    // No new frame starts between the calls, so the scene collects the dots of all four. Play
    // begins at the last frame and reports the end on dot 0.
    EXPECT_THAT(dots(), ElementsAre(2, 1, 0, 2));
    EXPECT_THAT(ended, ElementsAre(false, false, true, false));
}

TEST_F(Animation, WhatIsMissingEndsAtOnceAndIsReported) {
    use({counting(1), {}});
    // The questions up to the next count have quiet answers, null, -1 or 0, and must add no miss.
    // The value asked for by number 20 lies just past the twenty that a frame stores.
    const std::size_t before = rt::contentMisses().count();
    EXPECT_TRUE(g->drawAni(nullptr, origin, 0, &ticker));
    EXPECT_EQ(g->getHitRect(ani, 0, 0, AreaType::Head), nullptr);
    EXPECT_EQ(g->getAreaW(ani, 0, 0, -1), -1);
    EXPECT_EQ(g->getFrameInfo(ani, 0, 1, FrameValue::Sound), 0);
    EXPECT_EQ(g->getFrameInfo(ani, 0, 0, FrameValue{20}), 0);
    EXPECT_EQ(rt::contentMisses().count(), before);

    for (const int row : {-1, 1, 2}) {
        EXPECT_TRUE(step(tick, row));
        EXPECT_TRUE(g->drawAniReverce(ani, 0, 0, row, &ticker));
    }
    g->drawAniOneFrame(ani, origin, 0, -1);
    g->drawAniOneObjStr(ani, origin, 0, 0, 1, "text");
    // A missing object is placed at -9999 on both axes, and the usual 360 and 640 are still added.
    EXPECT_EQ(g->getObjPos(ani, 0, 0, -1), (rt::Vec2{-9999 + 360, -9999 + 640}));
    EXPECT_EQ(g->requireHitRect(ani, 0, 0).width, 0);
    EXPECT_THAT(dots(), IsEmpty());
    EXPECT_EQ(rt::contentMisses().count(), before + 7);
}

TEST_F(Animation, KeyFramesBlendAndDrawInTheirOwnOrder) {
    const gap::Frame from{.objects = {{.item = 1}, {.item = 2}}, .length = 4, .order = {1, 0}};
    const gap::Frame to{.objects = {{.x = 20, .item = 3, .rotation = 60, .alpha = 0}}, .length = 1};
    use({{{from, to}, keyed}});
    // Two ticks are 60 of the first frame's 120 ms, so object 0 is halfway: x 10 of 20 and alpha
    // 127 of 255. Its image does not blend and stays dot 1, and object 1, which the next frame
    // lacks, is still drawn.
    step(2 * tick);
    ASSERT_THAT(dots(), ElementsAre(2, 1));
    EXPECT_THAT(spriteAt(1), IsOffsetBy(10, 0));
    EXPECT_EQ(scene.sprites()[1].color.a, 127);

    g->setAniFlip(true);
    g->setAniRotate(90);
    g->setAniSize(2);
    step();
    // The offset of 10 is flipped to -10, doubled to -20 and then turned by 90 degrees onto the y
    // axis.
    EXPECT_THAT(spriteAt(1), IsOffsetBy(0, -20));
    // The blended rotation of 30 becomes 330 when flipped, and the state's 90 is added on top.
    EXPECT_EQ(scene.sprites()[1].rotation, 330 + 90);

    nextFrame();
    g->drawAniOneFrame(ani, origin, 0, 0);
    EXPECT_THAT(dots(), ElementsAre(1, 2)) << "file order without a ticker";
}

TEST_F(Animation, ChildrenTurnScaleAndFadeWithTheirParent) {
    for (const int scale : {200, -200}) {
        use({still({{.x = 5, .rotation = 90, .scaleX = scale, .scaleY = 200, .alpha = 50, .children = {1}},
                    {.x = 10, .alpha = 50, .parent = 0}},
                   keyed)});
        step();
        // The child's distance grows by the root of the parent's scale and not by the scale
        // itself: 10 * 1.414 = 14.14, turned onto the y axis, beside the parent's own x of 5. A
        // negative scale leaves the place unchanged.
        EXPECT_THAT(spriteAt(1), IsOffsetBy(5, 14.14));
        const rt::Sprite& child = scene.sprites()[1];
        // The child takes over the parent's scale and rotation, and the two alphas multiply: 0.5 *
        // 0.5 of 255 is cut to 63.
        EXPECT_EQ(std::tuple(child.scale.x, child.rotation, child.color.a), std::tuple(scale / 100, 90, 63));
    }
}

TEST_F(Animation, NestedFramesTakeTheirObjectsLookAndPutTheStateBack) {
    // Item 205 means frame 5 of row 2: the hundreds give the row and the rest the frame.
    const gap::Object nested{.kind = gap::Nested, .x = 10, .item = 205, .scaleX = 300, .alpha = 50, .mirrorX = true};
    use({still({nested}), still({nested}, keyed), counting(6)});
    g->setAniSize(2);
    g->setAlphaF(0.25f);
    // The frame-by-frame row multiplies the size of 2 into the sprite, 3 * 2 = 6, and mirrors its
    // offset. The key-frame row leaves the sprite at 3 and the offset unmirrored. In both the
    // object's alpha of 0.5 replaces the 0.25 that was set.
    for (const auto& [row, offset, scale] : {std::tuple(0, -20, 6), std::tuple(1, 20, 3)}) {
        step(0, row);
        ASSERT_THAT(dots(), ElementsAre(5));
        EXPECT_THAT(spriteAt(0), IsOffsetBy(offset, 0));
        const rt::Sprite& sprite = scene.sprites()[0];
        EXPECT_EQ(std::tuple(sprite.scale.x, sprite.color.a, sprite.flipX), std::tuple(scale, 127, true));
        // Whatever the nested draw changed must be back in place, or it would leak into the next
        // object or animation.
        EXPECT_EQ(std::tuple(g->m_aniState.size, g->m_alpha.value, g->m_aniState.flip), std::tuple(2, 0.25f, false));
    }
}

TEST_F(Animation, ANestedKeyFrameLeavesTheCallersFrameAlone) {
    // Item 102 is frame 2 of row 1. Drawing it must not write that frame number into the ticker,
    // which still belongs to row 0.
    use({still({{.kind = gap::Nested, .item = 102}}), counting(3, keyed)});
    EXPECT_EQ(shown(2), "22");
    EXPECT_EQ(ticker.frame, 0);
}

TEST_F(Animation, AFrameThatShowsItselfComesToAnEnd) {
    // Item 0 is row 0, frame 0, which is this very frame. Each level would draw 254 more copies of
    // it, so the work multiplies with depth and must be cut short, yet some dot still has to show.
    std::vector<gap::Object> objects(254, {.kind = gap::Nested});
    objects.push_back({});
    use({still(objects)});
    step();
    EXPECT_FALSE(dots().empty());
}

TEST_F(Animation, LinkedRowsKeepTheirOwnClocks) {
    const gap::Object link{.kind = gap::Linked, .item = 1};
    for (const bool parentKeyed : {false, true}) {
        // The linked rows below still move one frame a tick, so the global factor does not reach
        // them. The ticker's own speed does.
        g->m_speedFactor = 3;
        use({still({link}, parentKeyed), counting(3)});
        EXPECT_EQ(shown(5), "01201");
        // A linked row takes its loop limit from the first value of its parameter record, so it
        // plays once and holds dot 2.
        use({still({link}, parentKeyed), counting(3, keyed)}, {{.first = VXTicker::once}});
        EXPECT_EQ(shown(5), "12222");
        use({still({link}, parentKeyed), counting(9)});
        ticker.setSpeed(2);
        EXPECT_EQ(shown(3), "024");
        // Resetting the ticker also restarts the linked row's clock but keeps the speed of 2.
        ticker.reset();
        EXPECT_EQ(shown(2), "02");
    }
}

TEST_F(Animation, ARowThatLinksToItselfKeepsItsOwnPoses) {
    // The link runs on its own clock, so it poses the shared frame at another time than the instance does.
    const gap::Frame from{.objects = {{.kind = gap::Linked}, {.item = 1}}, .length = 10};
    const gap::Frame to{.objects = {{.kind = gap::Linked}, {.x = 30, .item = 1}}, .length = 10};
    use({{{from, to}, keyed}});
    // At three times the speed the instance reaches about 270 ms in three ticks, still within the
    // first frame's 300, while its link has reached only about 90.
    const ScopedValue faster(g->m_speedFactor, 3.0f);
    for (int call = 0; call < 3; ++call) {
        step(tick);
        ASSERT_FALSE(scene.sprites().empty());
        const float expected = 30.0f * static_cast<float>(ticker.time) / (10 * 30);
        // The instance's own dot comes after the link among the objects, so it is the last sprite
        // drawn.
        EXPECT_THAT(spriteAt(scene.sprites().size() - 1), IsOffsetBy(expected, 0)) << "call " << call;
    }
}

TEST_F(Animation, ThePauseStopsSomeLevelsOnly) {
    const gap::Row toSub = still({{.kind = gap::Linked, .item = 1}});
    const gap::Row toSubSub = still({{.kind = gap::Linked, .item = 2}});
    // The two kinds of row answer a pause in opposite ways. One link down, key frames stop and
    // frame-by-frame rows go on, and two links down it is the other way round. Three links down
    // nothing is drawn at all, whether by a link or as a nested frame.
    const struct {
        std::vector<gap::Row> rows;
        std::string_view playing;
        std::string_view paused;
    } cases[] = {
        {{toSub, counting(9)}, "02", "46"},
        {{toSub, counting(9, keyed)}, "24", "44"},
        {{toSub, toSubSub, counting(9)}, "01", "22"},
        {{toSub, toSubSub, counting(9, keyed)}, "24", "68"},
        {{toSub, toSubSub, still({{.kind = gap::Linked, .item = 3}, {.kind = gap::Nested, .item = 300}}), counting(1)},
         "--",
         "--"},
    };
    for (const auto& [rows, playing, paused] : cases) {
        use(rows);
        EXPECT_EQ(shown(2, 2 * tick), playing);
        const ScopedAniPause pause(g, true);
        EXPECT_EQ(shown(2, 2 * tick), paused);
    }
}

TEST_F(Animation, ALinkedRowRestartsWhenItAppearsAnew) {
    const gap::Frame linked{.objects = {{.kind = gap::Linked, .item = 1}}, .length = 2};
    const gap::Frame hidden{.objects = {{.kind = gap::Linked, .item = 1, .visible = false}}, .length = 1};
    use({{{linked, linked, hidden, linked}, keyed}, counting(9)});
    // The link keeps its clock from the first frame to the second, as it stays in the same place.
    // It is hidden at 120 ms, and when it returns at 150 ms it starts again from dot 0.
    EXPECT_EQ(shown(6), "012-01");
}

TEST_F(Animation, ATickerOwnsItsEmitters) {
    use({still(std::vector<gap::Object>(11, {.kind = gap::Particle})), still({{.kind = gap::Linked}}, keyed)});
    g->drawAniOneFrame(ani, origin, 0, 0);
    // Without a ticker there is nothing to own an emitter, so none is made.
    EXPECT_FALSE(g->hasParticleEmitters());

    step(tick);
    const EmitterHandle first = ticker.emitters[0];
    step(tick);
    EXPECT_EQ(ticker.emitters[0], first);
    ASSERT_GT(g->findParticleEmitter(first)->particleCount(), 0);
    ticker.stopParticle();
    // Forty ticks, about 1.2 seconds, let the particles already out run down while no new ones
    // follow.
    shown(40);
    EXPECT_EQ(g->findParticleEmitter(first)->particleCount(), 0);

    g->releaseAllParticleEmitter();
    {
        VXTicker other;
        g->drawAni(ani, origin, 1, &other);
        g->drawAni(ani, origin, 0, &other);
        const VXTicker moved = std::move(other);
        // Neither the ticker that was moved from nor the fixture's own, whose handles went stale
        // with the release above, may stop emitters that now belong to the moved one. Those end
        // with it at the close of the block.
        other.reset();
        ticker.reset();
        EXPECT_TRUE(g->isParticleAlive(*moved.emitters.begin()));
    }
    EXPECT_FALSE(g->hasParticleEmitters());
}

TEST_F(Animation, TextObjectsPreferAOneDrawTextThenTheTable) {
    addStringList("string_etc_en", {"zero", "one"});
    g->setLanguage(Language::English);
    g->loadStrData();
    use({still({{.kind = gap::Text, .text = "x%d"},
                {.kind = gap::Text, .param = 1, .tint = {255, 50, 0}, .text = "own"}})},
        {{.x = 50, .second = -1}, {.x = 25, .second = 1}});
    g->drawAniOneObjIntUseAniStr(ani, origin, 0, 0, 0, 7);
    g->drawAniOneObjFloat(ani, origin, 0, 0, 1, 1.5f);
    g->drawAniOneFrame(ani, origin, 0, 0);
    g->setObjStrAllFrame(ani, 0, 1, "kept");
    g->drawAniOneObj(ani, origin, 0, 0, 1);
    // A text set for one draw comes before the string table, and the table before the object's own
    // text. Object 0 has string number -1, so it falls back to its own text, which is drawn
    // unfilled when no value is given.
    EXPECT_THAT(texts(), ElementsAre("x7", "1.500000", "x%d", "one", "kept"));
    // Tints are hundredths of full colour: 255 is held at the maximum, 50 becomes 0x7F and 0 stays
    // 0.
    EXPECT_EQ(g->m_color.packed, 0xFF7F00);
    EXPECT_EQ(g->m_font.size, 0.5f);
}

TEST(FilledText, FillsOnlyTheFirstConversionThatFits) {
    using ani::FilledText;
    // A whole number passes over %s and %n and fills %03lld. Everything after that is left as it
    // stands, even the doubled percent sign.
    EXPECT_EQ(FilledText("%s%n %03lld%% %d 5%", 7).view(), "%s%n 007% %d 5%");
    // %*f is passed over because its width would need an argument of its own.
    EXPECT_EQ(FilledText("%d %*f %.1f", 1.26f).view(), "%d %*f 1.3");
    // The inserted text is not read again as a format, so its own %n stays plain text, padded to
    // four characters.
    EXPECT_EQ(FilledText("100% sure: %-4ls|%s", "%n").view(), "100% sure: %n  |%s");
    EXPECT_EQ(FilledText("%99999999999d", 1).view(), "%99999999999d");
    // The filled text would be 1001 characters long and is cut to 299.
    EXPECT_EQ(FilledText("a%999db", 1).view().size(), 299u);
}

TEST_F(Animation, ShapesHaveTheirColourAndTheirAlphaForOneDraw) {
    use({still({{.kind = gap::FilledRect, .x = 5, .tint = {100, 50, 0}, .alpha = 50},
                {.kind = gap::Outline},
                {.kind = gap::Line},
                {.kind = gap::Line, .param = 1}})},
        {{.x = 30, .y = 40, .color = 0x80402010}});
    g->setAniSize(2);
    step();
    EXPECT_EQ(scene.sprites()[0].color, (rt::Color{255, 127, 0, 127}));
    // The second line names parameter record 1, which does not exist, so only the outline and the
    // first line are drawn.
    ASSERT_EQ(scene.shapes().size(), 2u);
    EXPECT_EQ(scene.shapes()[0].color, (rt::Color{63, 31, 15, 127}));
    // The size of 2 does not stretch the line, which ends at the record's 30 and 40. Shape points
    // count y from the opposite edge of the screen.
    EXPECT_EQ(scene.points(scene.shapes()[1]).back(), (rt::Vec2{origin.x + 30, g->m_height - origin.y - 40}));
    EXPECT_EQ(g->m_alpha.value, 1);
}

TEST_F(Animation, ATiledLayerCoversTheScreenAndIsSkippedByPlay) {
    gap::Row tiled = counting(1);
    tiled.tiled = true;
    ani = load("map", {.rows = {tiled, still({{.kind = gap::Text}})}, .sheets = {"dots"}, .tiled = true});
    // Normal play treats a tiled row as ended at once. The row without tiles below is likewise
    // skipped by the tiled draw.
    EXPECT_TRUE(step());
    g->drawAniOneTiledLayer(ani, origin, 1, 0);
    {
        // At size 0 a tile has no width to step by and could never cover the screen, so nothing
        // may be drawn.
        const ScopedAniSize vanished(g, 0);
        g->drawAniOneTiledLayer(ani, origin, 0, 0);
    }
    EXPECT_THAT(dots(), IsEmpty());

    g->drawAniOneTiledLayer(ani, {260, 10}, 0, 0);
    // The start at 260 is moved back to -20, so the columns begin off the left edge wherever the
    // layer stands.
    EXPECT_EQ(spriteAt(0), (rt::Vec2{-20, 10}));
    EXPECT_EQ(dots().size(), 20u * 33u);
}

TEST_F(Animation, QueriesScaleAndMirrorEachInItsOwnWay) {
    use({{{{.objects = {{.x = 10, .y = -20}}, .areas = {{50, 0, 10, 40, 1}, {1, 2, 3, 4, 100}, {5, 6, 7, 8, 100}}}}}});
    g->setAniSize(2);
    g->setAniFlip(true);
    // The size is applied but the flip is not: 360 + 10 * 2 and 640 - 20 * 2.
    EXPECT_EQ(g->getObjPos(ani, 0, 0, 0), (rt::Vec2{380, 600}));
    // Two areas have this type and the first one wins. The size of 2 is not applied, and mirroring
    // gives -(1 + 2) = -3.
    EXPECT_EQ(g->getHitRect(ani, 0, 0, AreaType::Head)->x, 1);
    EXPECT_EQ(g->getHitRect(ani, 0, 0, AreaType::Head, true)->x, -3);
    EXPECT_EQ(g->getHitRectByIdx(ani, 0, 0, 0)->rect(), (rt::Rect{-10, 0, 40, 40}));
    // Here the size counts and the flip does not. The width is negative because the area's second
    // corner, 10, lies left of its first, 50.
    EXPECT_EQ(std::tuple(g->getAreaX(ani, 0, 0, 0), g->getAreaW(ani, 0, 0, 0)), std::tuple(100, -80));
}

TEST_F(Animation, EditsShowInTheNextDraw) {
    use({still({{.item = 3}, {.kind = gap::Swappable, .item = 3}, {.kind = gap::Swappable, .item = 4}})});
    // Replaces image 3 by 7 in swappable objects only, so the plain object that also shows dot 3
    // keeps it.
    g->changeImageOneAnimation(ani, 0, 0, 0, 3, 7);
    g->changeImageOneAnimationByObjIdx(ani, 0, 2, 9);
    step();
    EXPECT_THAT(dots(), ElementsAre(3, 7, 9));
    EXPECT_EQ(g->getImage(ani, 0, 0, 1), g->getImage("dots", 7));

    load("guest", {.rows = {counting(1)}, .sheets = {"dots"}});
    // The file names one sub-animation, so this uses the first slot after it. The count does not
    // include the slot, which is why freeing the animation leaves the guest loaded.
    ani->subSlots[ani->subCount()] = g->findAnimationIdx("guest");
    *ani->findObject(0, 0, 0) = {.kind = AniObjKind::Linked, .list = ani->subCount()};
    step();
    EXPECT_THAT(dots(), ElementsAre(0, 7, 9));
    g->freeAniData(ani);
    EXPECT_NE(g->findAnimation("guest"), nullptr);
}

TEST_F(Animation, EditsAndLookUpsOutsideTheAnimationChangeNothing) {
    use({still({{.item = 3}, {.kind = gap::Text, .text = "own"}})});
    const VXAniObjInfo before = *ani->findObject(0, 0, 1);
    // The value 2 is just past the two objects, while -1 and 1000 lie far outside on either side.
    // The sheet does hold a dot 2, so its number is multiplied by 100.
    for (const int bad : {-1, 2, 1000}) {
        g->setObjStr(ani, 0, 0, bad, "x");
        g->setObjStr(ani, 0, bad, 1, "x");
        g->setObjStrAllFrame(ani, bad, 1, "x");
        g->setObjStrAllFrame(ani, 0, bad, "x");
        g->changeImageOneAnimationByObjIdx(ani, bad, 0, 9);
        g->changeImageOneAnimationByObjIdx(ani, 0, bad, 9);
        g->changeImageOneAnimation(ani, bad, 0, 0, 3, 9);
        g->setAniParts(bad * 100, 1);
        EXPECT_EQ(g->getImage(ani, 0, 0, bad), nullptr);
        EXPECT_EQ(g->getImage(ani, 0, bad, 0), nullptr);
        EXPECT_EQ(g->getImage("dots", bad * 100), nullptr);
    }
    for (VXAnimationInfo* none : {static_cast<VXAnimationInfo*>(nullptr), ani}) {
        g->setObjStr(none, -1, 0, 0, "x");
        g->setObjStrAllFrame(none, 1, 0, "x");
        EXPECT_EQ(g->getImage(none, 1, 0, 0), nullptr);
    }
    EXPECT_EQ(ani->findObject(0, 0, 1)->text, before.text);
    // Text edits are also checked here because a text set for drawing is kept apart from the
    // object's own.
    EXPECT_TRUE(ani->findObject(0, 0, 1)->oneDrawText.empty());
    EXPECT_EQ(ani->findObject(0, 0, 0)->item, 3);
}

} // namespace
