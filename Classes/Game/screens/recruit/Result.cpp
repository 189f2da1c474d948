/*
 * Shows how a recruiting attempt ended. openResult starts the sequence, and drawResult moves it
 * on: the intro leads to the verdict, and a success goes on to the summon scene or straight to the
 * end. A refusal stays in the verdict, where another try can start the sequence again.
 * m_resultTicker serves both the intro and the verdict, so it is reset between them.
 */
#include "Game/screens/LobbyRecruit.h"

#include "Game/data/GameTables.h"
#include "Game/data/units/Roster.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PlacedRow.h"
#include "content/art/menu_unit/recruit.h"

namespace {

namespace ui = art::menuUnit;
namespace look = ui::recruitResult;

// True for a unit with one copy at grade 0 that has not been evolved. The new copy is already
// granted by then, so a count of one means the player had none before.
bool isOnlyCopy(const PlayerInfo& unit) {
    return roster::copies(unit, 0) == 1 && !roster::isEvolved(unit);
}

} // namespace

void LobbyRecruit::openResult(bool recruited) {
    m_state = RecruitView::Result;
    m_recruited = recruited;
    m_phase = Phase::Intro;
    // The intro must play once, because its end is what leads to the verdict.
    m_resultTicker.reset(VXTicker::once);
}

void LobbyRecruit::drawResult(bool active) {
    VXGraphics* g = m_graphics;
    // The slot comes from m_triedSlot, which the try methods set before they call openResult.
    Volunteer& volunteer = m_volunteers[m_triedSlot];
    const PlacedRow window(m_menuAni, look::row, {g->m_centerX, g->m_centerY});
    g->drawAniOneFrame(m_menuAni, g->m_centerX, 0, ui::recruitStage::row, ui::recruitStage::backdrop);
    g->drawEmptyButton({0, 0, g->m_width, g->m_height}, [this] { doButtonClose(); }, {.touchable = active});
    // Without a unit there is just the backdrop and the closing area, and the phase does not move.
    if (!volunteer.unit)
        return;

    const PlayerInfo& unit = *volunteer.unit;
    const rt::Vec2 feet = window.pointOf(look::caption, look::captionFigure);
    volunteer.draw(feet);
    drawStars(unit, window.pointOf(look::caption, look::captionStars));
    window.setVisible(look::caption, look::captionUnitStone, roster::usesUnitStones(unit));
    window.setVisible(look::caption, look::captionZombieStone, !roster::usesUnitStones(unit));
    window.setText(look::caption, look::captionTitle, tables().getName(unit.id()));
    window.draw(look::caption);

    switch (m_phase) {
    case Phase::Intro:
        if (drawAni(m_menuAni, feet, ui::recruitPondering::row, &m_resultTicker)) {
            m_phase = Phase::Verdict;
            // Joining plays once because its end chooses the next phase. Declining has no next
            // phase, so it loops for as long as the player stays.
            m_resultTicker.reset(m_recruited ? VXTicker::once : VXTicker::endless);
        }
        break;
    case Phase::Verdict: drawVerdict(window, active); break;
    case Phase::Summon:
        // The summon scene reports its own end, after which the figure and caption remain.
        if (lobbyRoot().drawSummon())
            m_phase = Phase::Finished;
        break;
    case Phase::Finished: break;
    }
}

void LobbyRecruit::drawVerdict(const PlacedRow& window, bool active) {
    const rt::Vec2 point = window.pointOf(look::caption, look::captionVerdict);
    if (!m_recruited) {
        drawAni(m_menuAni, point, ui::recruitDeclines::row, &m_resultTicker);
        window.setText(look::retryButton, look::retryButtonLabel, tryText(m_triedSlot));
        // A retry opens the result again for the same slot. With no tries left the button is drawn
        // as unavailable.
        window.drawButton(look::retryButton, triesLeft(m_triedSlot) > 0,
                          [this] { doButtonNormalTryRecruit(m_triedSlot); }, {.touchable = active});
        return;
    }
    // Until the joining animation has ended, the phase stays at Verdict and this is drawn again.
    if (!drawAni(m_menuAni, point, ui::recruitJoins::row, &m_resultTicker))
        return;
    PlayerInfo& unit = *m_volunteers[m_triedSlot].unit;
    m_phase = isOnlyCopy(unit) ? Phase::Summon : Phase::Finished;
    // The scene receives its unit here, before the next draw enters the summon phase.
    if (m_phase == Phase::Summon)
        lobbyRoot().setSummonCanvas(&unit);
}
