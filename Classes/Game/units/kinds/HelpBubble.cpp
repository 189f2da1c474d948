/*
 * Runs a citizen's cry for help as a loop: a hidden wait, the voice, then the bubble's opening,
 * holding and closing rows, after which resetHelp starts the next wait. drawBubble is the step for
 * one frame, and m_helpTime counts down first the wait and later the hold. An m_helpEnd other than
 * None replaces the phases with a single last row, which also leads back to the wait.
 */
#include "Game/units/kinds/HelpBubble.h"

#include "Game/data/Animations.h"
#include "Game/units/kinds/Street.h"
#include "content/art/help/bubble.h"
#include "content/sounds.h"
#include "engine/core/VXSound.h"
#include "engine/graphics/ScopedState.h"

namespace {

constexpr std::string_view firstVoiceAnimation = "human_00";
constexpr int shortestWait = 10;
constexpr int extraWait = 4;
constexpr int extraHold = 2;

} // namespace

HelpBubble::HelpBubble(Style style) : m_helpAni(findOrLoadAnimation(art::help::name)), m_style(style) {
    m_helpTicker.reset(style.loopLimit);
}

void HelpBubble::resetHelp() {
    m_helpPhase = Phase::Opening;
    m_helpTime = shortestWait + battlefield::roll(0, extraWait);
    m_isHelpShown = false;
    m_helpEnd = Ending::None;
    m_helpTicker.reset(m_style.loopLimit);
}

void HelpBubble::drawBubble(const Player& unit, rt::Vec2 feet) {
    if (!m_isHelpShown) {
        m_helpTime -= unit.frameTime();
        // m_helpTime begins at 0, so without a resetHelp beforehand the first cry comes in the
        // first frame drawn.
        if (m_helpTime < 0)
            cry(unit);
        return;
    }
    // Keeps the bubble from being mirrored along with a unit that faces the other way.
    const ScopedFlip readable(unit.m_graphics, false);
    const rt::Vec2 point{feet.x, feet.y - battlefield::map().m_mapScale * m_style.height * unit.m_scale};
    if (m_helpEnd == Ending::None) {
        playPhase(unit, point);
        return;
    }
    const int row = m_helpEnd == Ending::Thanks ? art::help::thanks::row : art::help::scream::row;
    // Read before drawing, which may move the count on. With a limit of 2, a count of 1 means the
    // last play.
    const bool isLastPlay = m_helpTicker.loopCount + 1 >= m_helpTicker.loopLimit;
    if (unit.m_graphics->drawAni(m_helpAni, point, row, &m_helpTicker) && isLastPlay)
        resetHelp();
}

void HelpBubble::cry(const Player& unit) {
    m_isHelpShown = true;
    // Decided once and kept, so a citizen doesn't change its voice between cries.
    if (!m_voiceKind)
        m_voiceKind = unit.aniName() == firstVoiceAnimation ? Voice::First : Voice::Second;
    VXSound::Instance()->playEffect(m_voiceKind == Voice::First ? sound::manCalls : sound::womanCalls);
}

void HelpBubble::playPhase(const Player& unit, rt::Vec2 point) {
    const auto play = [&](int row) { return unit.m_graphics->drawAni(m_helpAni, point, row, &m_helpTicker); };
    switch (m_helpPhase) {
    case Phase::Opening:
        if (play(art::help::opening::row)) {
            m_helpPhase = Phase::Holding;
            m_helpTime = m_style.shortestHold + battlefield::roll(0, extraHold);
            // Loops the holding row, whose end is ignored; only the time ends it. Closing then
            // gets a limit again so that it can finish.
            m_helpTicker.reset(VXTicker::endless);
        }
        break;
    case Phase::Holding:
        play(art::help::holding::row);
        m_helpTime -= unit.frameTime();
        if (m_helpTime < 0) {
            m_helpPhase = Phase::Closing;
            m_helpTicker.reset(VXTicker::once);
        }
        break;
    case Phase::Closing:
        if (play(art::help::closing::row))
            resetHelp();
        break;
    }
}
