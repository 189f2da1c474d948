/*
 * Gives a unit's rarity text and enchant medal one look, wherever they are shown.
 */
#include "Game/screens/UnitLook.h"

#include "Game/data/units/PlayerInfo.h"
#include "Game/lobby/LobbyManager.h"
#include "content/art/common_ui/medals.h"
#include "engine/graphics/VXGraphics.h"

#include <fmt/format.h>

std::string rarityText(const PlayerInfo& unit) {
    return fmt::format("<c{}>{}</c>", getGradeColorString(unit.rarity()), LobbyManager::getGradeTitle(unit.rarity()));
}

// Each ten enchant levels move one frame on: level 37 shows frame 3, and from 140 up it stays at
// 14. The raise is multiplied by the screen's scale.
void drawMedal(const PlayerInfo& unit, rt::Vec2 point, float raise) {
    constexpr int levelsPerMedal = 10;
    constexpr int bestMedal = 14;
    VXGraphics* g = VXGraphics::Instance();
    g->drawAniOneFrame(g->m_commonUiAni, point.x, point.y - raise * g->m_scale, art::commonUi::medals::row,
                       std::min(unit.getInt(UnitStat::Enchant) / levelsPerMedal, bestMedal));
}
