/*
 * Plays whole frames against VXGraphics to test buttons, scrolling lists, popups and timed motion.
 * A test puts its drawing into m_paint; each frame empties the button list, paints, which
 * registers the buttons again, and then resolves the touch against them. A touch therefore acts on
 * the buttons of its own frame, while the pressed look shows one frame later. Actions append names
 * to m_events, which the tests compare in order.
 */
#include "engine/core/VXSound.h"
#include "engine/graphics/VXAnimationInfo.h"
#include "engine/graphics/VXGraphics.h"
#include "engine/graphics/VXUICanvas.h"
#include "runtime/scene/Scene.h"
#include "tests/support/TestRuntime.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr float frameSeconds = 1.0f / 60;
constexpr rt::Rect buttonArea{100, 100, 200, 200};
constexpr rt::Vec2 onButton{200, 200};
constexpr rt::Rect listView{0, 50, 720, 400};

class Input : public testing::Test {
protected:
    Input() {
        g->setupArrays(m_scene);
        // Some tests later change just one of these clocks: m_frameTime for button repeats,
        // m_deltaTime for popups and panels.
        g->m_deltaTime = g->m_frameTime = frameSeconds;
    }

    // Paints and resolves, as the shell does.
    void run(int frames = 1) {
        // Buttons have to be cleared before painting and resolved after it, or the touch would
        // meet stale or missing ones. m_paint must be set before the first frame.
        for (int i = 0; i < frames; ++i) {
            m_scene.beginFrame();
            g->resetButton();
            m_paint();
            g->getToucButtonIdx();
            g->removeUnusedSprite();
        }
    }
    void touch(TouchKind kind, rt::Vec2 point = onButton) {
        // Comes before the frame runs, so a pulled list already springs back in the frame of the
        // release.
        if (kind == TouchKind::Release)
            g->resetScroll();
        g->m_hitPoint = point;
        g->setTouchInfo(kind, static_cast<int>(point.x), static_cast<int>(point.y));
        run();
    }
    void tap(rt::Vec2 point = onButton) {
        touch(TouchKind::Press, point);
        touch(TouchKind::Release, point);
    }
    Action note(const char* event) {
        return [this, event] { m_events.emplace_back(event); };
    }
    void paintRepeatButton(SCROLL* list = nullptr) {
        g->drawEmptyButton(buttonArea, note("buy"), {.scroll = list, .repeat = true, .onRelease = note("save")});
    }

    // Members are built in this order, so the runtime exists before VXGraphics is asked for and is
    // destroyed after the scene.
    test::TestRuntime m_runtime{test::Content::RealPack};
    rt::Scene m_scene;
    VXGraphics* g = VXGraphics::Instance(rt::designWidth, rt::designHeight, 0, rt::designWidth);
    Action m_paint;
    std::vector<std::string> m_events;
};

using Buttons = Input;

TEST_F(Buttons, ATapFiresTheTopmostButtonOnce) {
    m_paint = [this] {
        g->drawEmptyButton(buttonArea, note("below"));
        g->drawEmptyButton(buttonArea, note("above"));
        g->drawEmptyButton(buttonArea, note("disabled"), {.touchable = false});
    };
    // x = 100 is exactly the left edge of the button and still fires nothing.
    tap({buttonArea.x, onButton.y});
    touch(TouchKind::Press);
    // Button 0 is covered by "above" and is marked as pressed all the same; only the action is
    // limited to the topmost touchable button.
    EXPECT_EQ(g->m_buttons.find(0)->state, ButtonState::Pressed);
    EXPECT_THAT(m_events, IsEmpty());
    touch(TouchKind::Release);
    run(3);
    EXPECT_THAT(m_events, ElementsAre("above"));
}

TEST_F(Buttons, OneWithoutAnActionBlocksTheOthersUntilItIsAskedFor) {
    m_paint = [this] {
        g->drawEmptyButton({400, 100, 100, 100}, note("other"));
        g->drawEmptyButton(buttonArea);
    };
    tap();
    // The first tap leaves button 1 as the hit, and this tap on "other" is ignored until
    // getTouchMenuWork has taken it. Taking it clears it, so the second call below returns false.
    tap({450, 150});
    EXPECT_THAT(m_events, IsEmpty());
    EXPECT_EQ(g->m_hitButtonIndex, 1);
    EXPECT_TRUE(g->getTouchMenuWork());
    EXPECT_FALSE(g->getTouchMenuWork());
}

TEST_F(Buttons, AHeldButtonRepeatsEverFasterOnceTheFingerHasMoved) {
    m_paint = [this] { paintRepeatButton(); };
    // The 50 frames below make two seconds of holding, which repeat nothing while no Move has
    // come.
    g->m_frameTime = 0.04f;
    touch(TouchKind::Press);
    run(50);
    EXPECT_THAT(m_events, IsEmpty());

    touch(TouchKind::Move);
    std::vector<int> gaps;
    // Counts the frames from one firing to the next. It starts at 1 because touch() has already
    // run a frame, and is set to 0 on a firing because the increment follows the next run().
    for (int waited = 1; gaps.size() < 10; ++waited) {
        if (!std::exchange(m_events, {}).empty())
            gaps.push_back(std::exchange(waited, 0));
        run();
    }
    // At 0.04 s a frame the waits shrink from 12 frames (0.48 s) to 3 (0.12 s). Two entries accept
    // a neighbour, since summed floats may land on either side of a limit.
    EXPECT_THAT(gaps, ElementsAre(8, 12, testing::AnyOf(10, 11), 9, 8, 7, testing::AnyOf(5, 6), 4, 3, 3));
    touch(TouchKind::Release);
    // After repeats the release fires only its own action, whereas the short tap below fires both.
    EXPECT_THAT(m_events, ElementsAre("save"));

    tap();
    EXPECT_THAT(m_events, ElementsAre("save", "buy", "save"));
}

TEST_F(Buttons, AnActionMayEmptyTheListThatHoldsIt) {
    m_paint = [this] {
        g->drawEmptyButton(buttonArea, note("below"), {.repeat = true});
        // resetButton clears the entry that holds this action while the action is still running.
        // The text is too long for the string's inline buffer, so reading it afterwards would
        // touch freed memory if nothing kept the action alive.
        const auto openPopup = [this, text = std::string("a text too long to be kept inline")] {
            g->resetButton();
            m_events.push_back(text.substr(0, 6));
        };
        g->drawEmptyButton(buttonArea, openPopup, {.repeat = true, .onRelease = note("save")});
    };
    tap();
    EXPECT_THAT(m_events, ElementsAre("a text", "save"));

    m_events.clear();
    // A frame of one second makes the repeat fire in the Move frame itself. After that the list is
    // empty, and "below" must not fire.
    g->m_frameTime = 1;
    touch(TouchKind::Press);
    touch(TouchKind::Move);
    EXPECT_THAT(m_events, ElementsAre("a text"));
}

TEST_F(Buttons, UnderATutorialFocusOnlyTheFocusedAndTheExemptReact) {
    m_paint = [this] {
        paintRepeatButton();
        g->drawEmptyButton({400, 100, 100, 100}, note("focused"));
        g->drawEmptyButton({400, 300, 100, 100}, note("exempt"), {.focusExempt = true});
    };
    // The index is the place in painting order, so 1 is "focused".
    g->m_tutorialFocus = {.on = true, .index = 1};
    touch(TouchKind::Press);
    touch(TouchKind::Move);
    // Two seconds on the unfocused button neither buy nor repeat, yet its release action still
    // runs.
    run(120);
    touch(TouchKind::Release);
    tap({450, 350});
    EXPECT_FALSE(g->m_tutorialFocusHit);
    tap({450, 150});
    EXPECT_TRUE(g->m_tutorialFocusHit);
    EXPECT_THAT(m_events, ElementsAre("save", "exempt", "focused"));
}

TEST_F(Buttons, NothingRegistersOnHoldOrBeyondTheCapacity) {
    g->buttonHold(true);
    // Null means that nothing was registered, on hold as well as with a full list, so callers have
    // to check before using the button.
    EXPECT_EQ(g->drawEmptyButton(buttonArea), nullptr);
    g->buttonHold(false);
    for (int i = 0; i < ButtonList::capacity; ++i)
        ASSERT_NE(g->drawEmptyButton(buttonArea), nullptr);
    EXPECT_EQ(g->drawEmptyButton(buttonArea), nullptr);
    g->setButtonAction(-1, note("nowhere"));

    // Offers one id more than the table can hold; the last one is not stored.
    for (int id = 0; id <= ButtonRectTable::capacity; ++id)
        g->setButtonRect(id, 0, 0, 1, 1);
    EXPECT_EQ(g->getButtonRect(ButtonRectTable::capacity, 0), nullptr);
    EXPECT_EQ(g->getButtonRectByIdx(ButtonRectTable::capacity), nullptr);
}

TEST_F(Buttons, ANamedRectangleRemembersItsTouchEvenWhenTheFocusRefusesIt) {
    g->setButtonRect(7, 0, 0, 20, 20);
    g->setButtonRectPos(7, 100, 100);
    // A width of 20 around 100 spans 90 to 110, with the far edge outside: 110 misses and 109
    // hits.
    EXPECT_FALSE(g->getButtonHit(7, 2, 110, 100));
    EXPECT_TRUE(g->getButtonHit(7, 1, 109, 100));
    g->m_tutorialFocus = {.on = true, .index = 3};
    EXPECT_FALSE(g->getButtonHit(7, 2, 109, 100));
    // The button at place 7 of the list is another control.
    g->m_tutorialFocus = {.on = true, .index = 7};
    EXPECT_FALSE(g->getButtonHit(7, 2, 109, 100));
    g->m_tutorialFocus.target = TutorialFocus::Target::NamedRect;
    EXPECT_TRUE(g->getButtonHit(7, 2, 109, 100));
    EXPECT_EQ(g->checkButtonHit(109, 100), 7);
    EXPECT_EQ(g->getButtonReleaseTypeByTouchIdx(2), 7);
    // Reading the id clears it, so a second read finds none.
    EXPECT_EQ(g->getButtonReleaseTypeByTouchIdx(2), BUTTONRECT::none);
}

TEST_F(Buttons, ATextButtonsBoxFollowsItsText) {
    g->fntSetSize(3);
    const rt::Size text = g->getNaturalStringSize("OK");
    const VXBUTTON* button = g->drawButton("OK", {.textColor = 0x123456, .size = 0.5f}, onButton);
    ASSERT_NE(button, nullptr);
    // The box is the natural text size plus 15 and 10, cut to whole numbers; the size of 0.5 does
    // not shrink it.
    EXPECT_EQ(button->width, static_cast<int>(15 + text.width));
    EXPECT_EQ(button->height, static_cast<int>(10 + text.height));
    EXPECT_EQ(g->m_font.size, 3);
    EXPECT_EQ(g->m_color.packed, 0x123456);
    EXPECT_EQ(g->drawButton("OK", {}, {5, 5}, {}, {.onScreenTest = true}), nullptr);
}

// Every frame of its art is a line that starts 10 × row + frame pixels right of the origin.
class ButtonLooks : public Input {
protected:
    static constexpr int noticeRow = 53;

    ButtonLooks() {
        m_art.loaded = true;
        m_art.params.resize(1);
        // Creates all rows up to the marker's, so a start of {530, 0} can be read back as row 53,
        // frame 0.
        m_art.rows.resize(noticeRow + 1, {.frames = std::vector<ANIFRAME>(2)});
        for (int row = 0; row < m_art.rowCount(); ++row) {
            for (int frame = 0; frame < 2; ++frame) {
                const rt::Vec2 position{static_cast<float>(10 * row + frame), 0};
                m_art.findFrame(row, frame)->objects = {{.kind = AniObjKind::Line, .stored = {position}}};
            }
        }
        // The area is off centre, reaching 30 to the left but 11 to the right, so its right edge
        // differs from half its width.
        m_art.findFrame(0, 0)->areas = {{.drawn = {-30, -10, 41, 21}, .x1 = -30, .y1 = -10, .x2 = 11, .y2 = 11}};
        g->m_commonUiAni = &m_art;
    }

    // From the button's point.
    std::vector<rt::Vec2> drawn() const {
        std::vector<rt::Vec2> starts;
        for (const auto& shape : m_scene.shapes()) {
            const rt::Vec2 start = m_scene.points(shape).front();
            starts.push_back(rt::Vec2{start.x, rt::designHeight - start.y} - onButton);
        }
        return starts;
    }

    VXAnimationInfo m_art;
};

TEST_F(ButtonLooks, APressShowsThePressedArtOrSinksTheIdleArt) {
    m_paint = [this] {
        g->drawButton(&m_art, 0, 0, 1, onButton);
        g->drawButton(&m_art, 0, 0, 0, onButton);
        g->drawButton(&m_art, 0, 0, 0, onButton, {}, {.sink = false});
        g->drawButton(&m_art, 0, 2, onButton);
        g->drawButton(&m_art, 0, 0, onButton, {}, {.onScreenTest = true});
    };
    touch(TouchKind::Press);
    EXPECT_EQ(drawn(), std::vector<rt::Vec2>(5));
    run();
    // Separate pressed art is shown in place: {1, 0} is frame 1 and {20, 0} is row 2. Where
    // pressed and idle art are the same, the button moves down by 2 unless sink is off.
    EXPECT_EQ(drawn(), (std::vector<rt::Vec2>{{1, 0}, {0, 2}, {0, 0}, {20, 0}, {0, 2}}));
    g->resetTouchInfo();
    run();
    EXPECT_EQ(drawn(), (std::vector<rt::Vec2>{{1, 0}, {0, 2}, {0, 0}, {20, 0}, {0, 0}}));
}

TEST_F(ButtonLooks, ATimedPressEndsByItself) {
    m_paint = [this] { g->drawButton(&m_art, 0, 0, 1, onButton, {}, {.onScreenTest = true}); };
    touch(TouchKind::Press);
    touch(TouchKind::Move);
    // Press and Move ran one frame each, so this ends at frame 29 and the next run at frame 33.
    // The press ends between them, after about half a second.
    run(27);
    EXPECT_EQ(drawn(), (std::vector<rt::Vec2>{{1, 0}}));
    run(4);
    EXPECT_EQ(drawn(), (std::vector<rt::Vec2>{{0, 0}}));
}

TEST_F(ButtonLooks, TheFirstAreaPlacesTheHitRectangleAndTheMarker) {
    g->drawButton(&m_art, 0, 0, 1, onButton, {}, {.notice = true});
    g->drawButton(&m_art, 0, 1, onButton, {}, {.touchable = false, .notice = true});
    // The first marker sits at the right edge and top of the area, 11 and -10. The second matches
    // half the area's size: 41 / 2 = 20 and 21 / 2 = 10.
    EXPECT_EQ(drawn(), (std::vector<rt::Vec2>{{0, 0}, {530 + 11, -10}, {0, 0}, {530 + 20, -10}}));

    g->setAniSize(1.5f);
    // The area grows with the size before the fraction is cut: 200.9 - 45 gives 155, and 41 * 1.5
    // = 61.5 gives 61.
    EXPECT_EQ(g->drawButton(&m_art, 0, 0, 1, {200.9f, 200.9f})->rect(), (rt::Rect{155, 185, 61, 31}));
    // A row that does not exist still registers a button, with a width and height of -1.
    EXPECT_EQ(g->drawEmptyButton(&m_art, 99, -1, onButton)->rect(), (rt::Rect{199, 199, -1, -1}));
}

class Scrolling : public Input {
protected:
    Scrolling() {
        setUpList({.count = 20, .start = 50, .itemSize = 90, .gap = 10, .margin = 30, .visibleLength = 400});
        m_paint = [this] {
            m_position = g->getScrollPos(&m_list);
            paintRepeatButton(&m_list);
        };
    }

    void setUpList(const ScrollLayout& layout) {
        g->setScroll(&m_list, layout);
        m_list.view = listView;
        // Equal positions let the list start at rest.
        m_list.shown = m_list.lastTarget = m_list.target;
        g->setScrollRect(listView);
    }
    void drag(float distance, rt::Vec2 from = onButton) {
        touch(TouchKind::Press, from);
        const rt::Vec2 to = from + rt::Vec2{0, distance};
        g->onScroll(from, to);
        touch(TouchKind::Move, to);
    }
    void letGo() { touch(TouchKind::Release, missedHitPoint); }

    SCROLL m_list;
    int m_position = 0;
};

TEST_F(Scrolling, AListFollowsADragByItsButtonWhichBuysNothing) {
    drag(-80);
    // The frame of the move still returned the old place. The next one covers a quarter of the
    // distance: 50 - 80 / 4 = 30.
    EXPECT_EQ(m_position, 50);
    run();
    EXPECT_EQ(m_position, 30);
    run(120);
    letGo();
    // The list's place, two items of 90 + 10, and half an item: the result is the middle of item
    // 2.
    EXPECT_NEAR(g->getScrollMenuPos(&m_list, 2), -30 + 200 + 45, 1);
    EXPECT_THAT(m_events, IsEmpty());
}

TEST_F(Scrolling, APullStopsAtTheMarginAndSpringsBack) {
    drag(200);
    // 50 + 200 is held at the margin, 50 + 30. The release frame then takes back a quarter of
    // those 30, cut to 7.
    EXPECT_EQ(m_list.target, 80);
    letGo();
    EXPECT_EQ(m_list.target, 80 - 7);
    run(10);
    EXPECT_EQ(m_list.target, 50);
}

TEST_F(Scrolling, AFlingCoastsToTheEndAndRestsThere) {
    drag(-300);
    g->onFling(50);
    EXPECT_NEAR(g->m_drag.velocity.y, -42.86, 0.01);
    letGo();
    run(300);
    // Twenty items of 100 and one gap, less the 400 in view, leave 1610 to scroll, so the list
    // rests at -1560.
    EXPECT_EQ(m_list.target, 50 - (10 + 20 * 100 - 400));
    EXPECT_EQ(g->m_drag.velocity.y, 0);
    EXPECT_EQ(g->getScrollBarPos(&m_list), 1);
}

TEST_F(Scrolling, OnlyADragFromItsOwnAreaMovesAList) {
    drag(-80, {200, 900});
    g->onFling(50);
    letGo();
    // The point (200, 200) now lies in both areas and the drag goes to the second, so m_paint,
    // which asks for the first, moves nothing.
    g->setScrollRect2(buttonArea);
    drag(-80);
    run(10);
    EXPECT_EQ(m_list.target, 50);
    g->getScrollPos(&m_list, true, ScrollArea::Second);
    EXPECT_EQ(m_list.target, -30);
}

TEST_F(Scrolling, ButtonsAreDeadOutsideTheViewAndWhileTheListJumps) {
    m_list.view = {0, 210, 720, 400};
    // The finger at 250 is inside the view, but the button starts at 100, above the view's top of
    // 210. Where the button lies decides, not just the finger.
    tap({200, 250});
    EXPECT_THAT(m_events, IsEmpty());

    m_list.view = listView;
    touch(TouchKind::Press);
    // The jump between press and release cancels the purchase, but the release action still runs.
    g->setScrollMenuPos(&m_list, 5);
    touch(TouchKind::Release);
    EXPECT_THAT(m_events, ElementsAre("save"));
    EXPECT_EQ(g->getScrollMenuIdx(&m_list), 5);
}

TEST_F(Scrolling, ASnappingListRestsOnItsMostVisibleItem) {
    setUpList({.count = 5, .itemSize = 100, .visibleLength = 100, .snap = true});
    drag(-160);
    // At -160 item 1 shows 40 and item 2 shows 60, so the list settles on item 2.
    letGo();
    run(60);
    EXPECT_EQ(m_list.target, -200);

    // A sideways fling steps one item on, from 2 to 3, and is used up by it.
    g->m_drag.velocity.x = -3;
    g->getScrollPosX(&m_list);
    EXPECT_EQ(m_list.snappedItem, 3);
    EXPECT_EQ(g->m_drag.velocity.x, 0);
}

TEST_F(Scrolling, AnEmptyListDividesByNothing) {
    // With no items and no lengths there is nothing to divide by, and the results must still be 0.
    setUpList({});
    m_list.target = 5;
    EXPECT_EQ(g->getScrollBarPos(&m_list), 0);
    EXPECT_EQ(g->getScrollMenuIdx(&m_list), 0);
}

using Canvas = Input;

TEST_F(Canvas, APopupOpensWithABounceAndReportsItsClosingOnce) {
    for (const auto [rate, opening, closing] : {std::array{60, 18, 8}, std::array{30, 7, 1}}) {
        g->m_deltaTime = 1.0f / rate;
        VXUICanvas canvas;
        canvas.hidePopup(1, true, true);
        EXPECT_FALSE(canvas.getPopupScale());

        canvas.showPopup(1, true);
        int frames = 0;
        for (; canvas.m_popupMotion.animating; ++frames)
            ASSERT_FALSE(canvas.getPopupScale());
        EXPECT_EQ(frames, opening);
        EXPECT_EQ(canvas.m_popupScale, 1);

        canvas.hidePopup(1, true, true);
        // Starts at 1 to count the call that returns true, which ends the loop before the
        // increment.
        for (frames = 1; !canvas.getPopupScale();)
            ++frames;
        EXPECT_EQ(frames, closing);
        EXPECT_FALSE(canvas.getPopupScale());
    }
}

TEST_F(Canvas, TheDimStaysUntilAPopupClosesWithFade) {
    VXUICanvas canvas;
    // Holds a reference to the local canvas, so frames may run only while this canvas exists.
    m_paint = [&] { canvas.drawFade(); };
    canvas.showPopup(1, true);
    run(120);
    // Closing without a fade keeps the dim at 0.8 for the second popup, which does not ask for one
    // itself.
    canvas.hidePopup(1, false, false);
    canvas.showPopup(2, false);
    run();
    EXPECT_NEAR(canvas.m_fade.alpha, 0.8, 0.001);
    EXPECT_EQ(g->m_alpha.value, 1);

    canvas.hidePopup(2, true, false);
    EXPECT_TRUE(canvas.getPopupAlpha());
    run(120);
    EXPECT_FALSE(canvas.m_fade.running);
}

TEST_F(Canvas, AFramesSoundPlaysAsTheFrameIsEntered) {
    m_runtime.assets.add("res/Sound/7.mp3", "sound");
    VXAnimationInfo ani{.loaded = true, .rows = {{.frames = std::vector<ANIFRAME>(2)}}};
    auto& values = ani.findFrame(0, 1)->values;
    values[static_cast<int>(FrameValue::Sound)] = 7;
    // Keeps the animation in frame 1 for the whole run, so that frame is entered just once.
    values[static_cast<int>(FrameValue::Length)] = 1000;

    VXUICanvas canvas;
    m_paint = [&] {
        VXSound::Instance()->delayProc(1);
        canvas.drawAni(&ani, onButton, 0, &canvas.m_ticker[0]);
    };
    run(30);
    EXPECT_THAT(m_runtime.audio.playedEffects, ElementsAre("res/Sound/7.mp3"));
}

using Motion = Input;

TEST_F(Motion, ABounceSwingsBetweenShrinkingBounds) {
    BOUNCE bounce;
    g->setBounce(&bounce, 10, 2);
    std::vector<float> turns;
    int calls = 1;
    // The exchange keeps the direction of the previous call, so an offset is recorded only at a
    // turn. calls starts at 1 to include the call that ends the loop.
    for (auto direction = bounce.direction; !g->bounceProc(&bounce); ++calls) {
        if (std::exchange(direction, bounce.direction) != bounce.direction)
            turns.push_back(bounce.offset);
    }
    EXPECT_THAT(turns, ElementsAre(-12, 10, -8, 6, -4, 2));
    EXPECT_EQ(calls, 47);
}

TEST_F(Motion, APanelAcceleratesOrEasesAndEndsOnItsTarget) {
    MOVINGPOPUP panel;
    const auto path = [&](auto step) {
        std::vector<float> positions;
        while (panel.moving)
            positions.push_back((g->*step)(&panel));
        return positions;
    };
    g->setMovingPopup(&panel, 8, 0, 1, 2, 1, MOVINGPOPUP::Mode::Bounce);
    EXPECT_THAT(path(&VXGraphics::movingPopupProc),
                ElementsAre(8, 7, 5, 2, -2, -1, 0, 1, 2, 3, 2, 1, 0, -1, -2, -1, 0, 1, 1));
    g->setMovingPopup(&panel, 0, 8, 1, 2, 1, MOVINGPOPUP::Mode::Stop);
    // The steps grow by one: 1, 2, 3. A fourth step of 4 would reach 10 and is cut to the target.
    EXPECT_THAT(path(&VXGraphics::movingPopupProc), ElementsAre(0, 1, 3, 6, 8));

    g->setMovingPopup2(&panel, 0, 8, 2);
    g->m_deltaTime = 0.5f;
    // The first call returns the start whatever time has passed, so a long frame before it skips
    // none of the way.
    EXPECT_EQ(g->movingPopupProc2(&panel), 0);
    g->m_deltaTime = 0.25f;
    EXPECT_THAT(path(&VXGraphics::movingPopupProc2), ElementsAre(2, 6, 8));
}

} // namespace
