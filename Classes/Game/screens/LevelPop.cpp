/*
 * Animates one subject at a time, matching rows by address, so starting a pop for another row ends
 * the first one's at once.
 */
#include "Game/screens/LevelPop.h"

#include "Game/lobby/LobbyManager.h"
#include "content/art/menu_unit/cards.h"
#include "engine/graphics/VXGraphics.h"

void LevelPop::start(const Stat& subject) {
    constexpr float firstSwelling = 0.02f;
    m_subject = &subject;
    m_swelling = firstSwelling;
    for (VXTicker& ticker : m_tickers)
        ticker.reset(VXTicker::once);
}

float LevelPop::rowSize(const Stat& subject) {
    constexpr float easingPerSecond = 5;
    if (&subject != m_subject)
        return 1;
    // Takes off a share of what is left: from 0.02, a frame of 0.02 seconds removes a tenth,
    // leaving 0.018 and a size of 1.018.
    m_swelling -= m_swelling * easingPerSecond * VXGraphics::Instance()->m_deltaTime;
    return 1 + m_swelling;
}

void LevelPop::drawBurst(const Stat& subject, rt::Vec2 point, int icon) {
    if (&subject == m_subject &&
        VXGraphics::Instance()->drawAni(lobbyRoot().m_menuAni, point, art::menuUnit::levelPop::row, &m_tickers[icon]))
        stop();
}
