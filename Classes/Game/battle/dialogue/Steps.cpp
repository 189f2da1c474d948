/*
 * Plays a tutorial table row by row. startStep reads the row at m_row and enterStep turns its kind
 * into the current state; drawTutorial then runs that state's handler in each frame until it calls
 * setNextStep, which moves to the next row and returns to StepStart. The handlers share m_timer,
 * m_text and the focus in the graphics object, which startStep clears or refills for each row. The
 * rest draws the pointers: a hand, a spotlight that closes on the target, and a contents panel.
 */
#include "Game/battle/DialogueManager.h"

#include "Game/battle/dialogue/Stagehand.h"
#include "content/art/dialogue/pointers.h"
#include "content/art/menu_unit/contents.h"
#include "content/tables/tutorial.h"
#include "engine/graphics/ScopedState.h"

using namespace stagehand;

namespace {

namespace column = table::tutorial;
namespace contentsIn = art::menuUnit::contentsIn;
namespace contentsOut = art::menuUnit::contentsOut;

constexpr float millisecondsPerSecond = 1000;
constexpr float offScreenHandX = 100;

constexpr float contentsDarkness = 0.8f;
constexpr float contentsFadeSpeed = 2;
constexpr float contentsTextWidth = 520;

constexpr float spotlightDarkness = 0.8f;
constexpr float closedSpotlight = 1.2f; // times the target
constexpr float spotlightRange = 10;
constexpr float spotlightEase = 10; // per second
constexpr float cornerInset = 6;

// Paints four bands that meet without overlapping, because an overlap would be darkened twice. On
// an 800 by 600 screen with a hole at 100, 200 sized 50 by 50, the top band is 200 high, the
// bottom one 350, the left one 100 wide and the right one 650. Clamping the hole to the screen
// keeps the bands right while it is still larger than the screen.
void darkenAround(VXGraphics* g, const rt::Rect& hole, float alpha) {
    const ScopedColor black(g, rgb::black);
    const ScopedAlpha faded(g, alpha);
    const float left = std::max(hole.x, 0.0f);
    const float top = std::max(hole.y, 0.0f);
    const float right = std::min(hole.x + hole.width, g->m_width);
    const float bottom = std::min(hole.y + hole.height, g->m_height);
    g->fillRect(0, 0, g->m_width, top);
    g->fillRect(0, bottom, g->m_width, g->m_height - bottom);
    g->fillRect(0, top, left, bottom - top);
    g->fillRect(right, top, g->m_width - right, bottom - top);
}

// The piece is the top left corner. It is the same along its diagonal, so a quarter turn mirrors it.
void drawCorners(VXGraphics* g, VXAnimationInfo* ani, const rt::Rect& hole) {
    constexpr float quarterTurn = 90;
    const float inset = cornerInset * g->m_scale;
    const float left = hole.x + inset;
    const float top = hole.y + inset;
    const float right = hole.x + hole.width - inset;
    const float bottom = hole.y + hole.height - inset;

    const ScopedRotation turned(g, 0);
    // The corners go clockwise from the top left, in step with the quarter turn added after each
    // one.
    for (const rt::Vec2 corner : {rt::Vec2{left, top}, {right, top}, {right, bottom}, {left, bottom}}) {
        g->drawAniOneFrame(ani, corner, art::dialogue::corner::row, art::dialogue::corner::frame);
        g->setAniRotate(g->m_aniState.rotation + quarterTurn);
    }
}

rt::Vec2 centerOf(const rt::Rect& area) {
    return {area.x + area.width / 2, area.y + area.height / 2};
}

} // namespace

// Returns true only when StepStart finds no row left, which tells paint to release the script. A
// state set by a handler takes effect in the next frame, since the switch has already chosen its
// case.
bool DialogueManager::drawTutorial() {
    const ScopedAniSize natural(m_graphics, 1);
    if (isFirstTutorial())
        drawIntro();

    switch (m_state.as<DialogueState>()) {
    case DialogueState::Dialogue:
        if (drawDialogue())
            setState(DialogueState::StepStart);
        break;
    case DialogueState::Focus: drawFocus(); break;
    case DialogueState::TimedWait: procTimedWait(); break;
    case DialogueState::WaitForAction: procWaitForAction(); break;
    case DialogueState::Contents: drawContents(); break;
    case DialogueState::StepStart:
        if (!startStep())
            return true;
        break;
    }
    drawTextInfo();
    return false;
}

// False when there is none left.
bool DialogueManager::startStep() {
    hideTextInfo();
    // Touches and focus from the previous row are dropped before the end of the script is tested,
    // so neither outlives the last step.
    m_graphics->resetTouchInfo();
    setFocusIndex(none);

    if (m_row >= m_scriptTable.m_rows) {
        m_graphics->m_tutorialFocus.on = false;
        if (isFirstTutorial())
            finishFirstTutorial();
        return false;
    }

    // Converted before dividing, so that fractions of a second survive: 1500 becomes 1.5.
    m_timer = static_cast<float>(m_scriptTable.getInt(m_row, column::duration)) / millisecondsPerSecond;
    m_text.clear();
    m_handBlend = 0;
    if (Player* hero = mainHero())
        hero->setMotion(Motion::Idle);
    enterStep(static_cast<DialogueState>(m_scriptTable.getInt(m_row, column::kind)));
    if (isFirstTutorial())
        stageFirstTutorialRow();
    return true;
}

// Sets up only what the kind needs. A timed wait falls to the default, because startStep has
// already filled m_timer.
void DialogueManager::enterStep(DialogueState kind) {
    setState(kind);
    switch (kind) {
    case DialogueState::Dialogue:
        m_step = BoxPhase::Begin;
        setSpeaker();
        break;
    case DialogueState::Focus:
        // Must come before setFocusIndex, which copies m_focusKind into the shared focus along
        // with the index.
        m_focusKind = static_cast<FocusKind>(m_scriptTable.getInt(m_row, column::focusKind));
        setFocusIndex(m_scriptTable.getInt(m_row, column::target));
        m_ticker[handTicker].reset();
        // A hit left over from before this step would otherwise complete it in its first frame.
        m_graphics->m_tutorialFocusHit = false;
        m_spotlight = 1;
        showTextInfo();
        break;
    case DialogueState::WaitForAction: showTextInfo(); break;
    case DialogueState::Contents:
        m_contentsClosing = false;
        m_ticker[contentsTicker].reset(VXTicker::once);
        setFade(FadeMode::Darken, contentsDarkness, contentsFadeSpeed);
        m_text = rowText();
        break;
    default: break;
    }
}

void DialogueManager::setFocusIndex(int index) {
    m_focusIndex = m_graphics->m_tutorialFocus.index = index;
    m_graphics->m_tutorialFocus.target = m_focusKind;
}

// Looked up in every frame: a screen may register the button late, or move it.
std::optional<rt::Rect> DialogueManager::focusTarget() const {
    // Named rects and buttons are kept in separate collections, so the kind decides where the
    // index is looked up. Either search gives an empty result while the target is not registered.
    if (m_focusKind == FocusKind::NamedRect) {
        const auto rects = m_graphics->m_buttonRects.used();
        const auto found = std::ranges::find(rects, m_focusIndex, &BUTTONRECT::id);
        return found == rects.end() ? std::nullopt : std::optional(found->rect());
    }
    const VXBUTTON* button = m_graphics->m_buttons.find(m_focusIndex);
    return button ? std::optional(button->rect()) : std::nullopt;
}

// An ordinary step ends when its target is hit, a level-up step when the level has been gained.
// The test stands outside the target lookup, so a step can end even in a frame where the target
// cannot be found.
void DialogueManager::drawFocus() {
    if (const auto target = focusTarget()) {
        rt::Vec2 center = centerOf(*target);
        // A target whose middle lies past the left edge still gets a visible hand, placed just
        // inside the screen.
        if (center.x < 0)
            center.x = offScreenHandX * m_graphics->m_scale;
        if (!isLevelUpStep())
            drawButtonOutsideFillRect(target->x, target->y, target->width, target->height);
        drawHand(isLevelUpStep() ? art::dialogue::holdingHand::row : art::dialogue::tappingHand::row, center);
    }

    if (isLevelUpStep() ? hasLevelledUp() : m_graphics->m_tutorialFocusHit) {
        m_graphics->resetButton();
        m_graphics->m_tutorialFocusHit = false;
        setNextStep();
    }
}

void DialogueManager::drawHand(int row, rt::Vec2 point) {
    m_graphics->drawAni(m_dialogueAni, point, row, &m_ticker[handTicker]);
}

void DialogueManager::drawButtonOutsideFillRect(float x, float y, float width, float height) {
    // m_spotlight runs from 1 down to 0, so the hole shrinks from 11.2 to 1.2 times the target
    // while the darkness rises from 0 to 0.8. For a target 100 wide, the hole goes from 1120 to
    // 120.
    const float factor = spotlightRange * m_spotlight + closedSpotlight;
    const rt::Vec2 center = centerOf({x, y, width, height});
    const rt::Rect hole{center.x - factor * width / 2, center.y - factor * height / 2, factor * width, factor * height};
    darkenAround(m_graphics, hole, spotlightDarkness - spotlightDarkness * m_spotlight);
    drawCorners(m_graphics, m_dialogueAni, hole);
    // Each frame takes off a share of what remains, so the closing slows down: at 0.02 seconds per
    // frame, 1 becomes 0.8 and then 0.64. The lower limit catches long frames, where the share
    // exceeds the whole.
    m_spotlight = std::max(m_spotlight - m_spotlight * m_graphics->m_deltaTime * spotlightEase, 0.0f);
}

void DialogueManager::procTimedWait() {
    setFocusIndex(none);
    if ((m_timer -= m_graphics->m_deltaTime) < 0)
        setNextStep();
}

void DialogueManager::procWaitForAction() {
    // A duration of 0 means no time limit. Without this test, the timer would start at 0 and end
    // the wait in its first frame.
    const bool timed = m_scriptTable.getInt(m_row, column::duration) > 0;
    if ((isFirstTutorial() && procFirstTutorialWait()) || (timed && (m_timer -= m_graphics->m_deltaTime) < 0))
        setNextStep();
}

// The panel has an opening and a closing row that share one ticker. Once the opening row is done,
// a button over the whole screen waits for a tap; once the closing row is done, the script moves
// on.
void DialogueManager::drawContents() {
    drawFade();
    VXAnimationInfo* menu = m_graphics->findAnimation(art::menuUnit::name);
    const int row = m_contentsClosing ? contentsOut::row : contentsIn::row;
    const ScopedLineWidth wrapped(m_graphics, contentsTextWidth * m_graphics->m_scale);
    m_graphics->setObjStrAllFrame(menu, row, m_contentsClosing ? contentsOut::line : contentsIn::line, m_text);
    if (!drawAni(menu, m_graphics->m_centerX, m_graphics->m_centerY, row, &m_ticker[contentsTicker]))
        return;

    if (m_contentsClosing) {
        doButtonNext();
    } else {
        m_graphics->resetButton();
        drawScreenButton(&DialogueManager::doButtonShowContents);
    }
}

void DialogueManager::doButtonShowContents() {
    // The ticker is rewound along with the switch, so the closing row plays from its start instead
    // of taking over the finished opening.
    m_contentsClosing = true;
    m_ticker[contentsTicker].reset(VXTicker::once);
}

// Exempt, because the focus lets no button react while it points at none.
void DialogueManager::drawScreenButton(void (DialogueManager::*action)()) {
    m_graphics->drawEmptyButton({0, 0, m_graphics->m_width, m_graphics->m_height},
                                [this, action] { (this->*action)(); }, {.focusExempt = true});
}
