/*
 * Draws the separate parts of a special unit's row, all from the lobby's shared menu animation and
 * mostly at the row's own point. The caller picks the parts and their order, for instance the back
 * before what lies on it.
 */
#include "Game/lobby/UnitCard.h"

#include "Game/data/units/Roster.h"
#include "Game/lobby/LobbyManager.h"
#include "content/art/menu_unit/cards.h"
#include "engine/core/VXUtil.h"
#include "engine/graphics/ScopedState.h"

namespace {

namespace card = art::menuUnit::unitCard;

// Levels and copies share this limit for numbers written in full.
std::string countText(int count) {
    constexpr int longestInFull = 99'999;
    return VXUtil::addComma(count, true, longestInFull);
}

} // namespace

void unitCard::drawBack(const PlayerInfo& unit, rt::Vec2 point) {
    // The backs follow one another in the order of rarity. The clamp gives a rarity outside lab to
    // epic the nearest back.
    const int frame = card::plainBack + std::clamp(unit.rarity(), rarity::lab, rarity::epic);
    VXGraphics::Instance()->drawAniOneFrame(lobbyRoot().m_menuAni, point, card::row, frame);
}

void unitCard::drawHeading(const PlayerInfo& unit, rt::Vec2 point) {
    VXGraphics* g = VXGraphics::Instance();
    VXAnimationInfo* ani = lobbyRoot().m_menuAni;
    // The texts are stored in the shared animation, so all three are set anew before the frame is
    // drawn; one left out would show an earlier unit's text.
    g->setObjStr(ani, card::row, card::heading, card::headingTitle, unit.m_text);
    g->setObjStr(ani, card::row, card::heading, card::headingLevel, countText(unit.level()));
    g->setObjStr(ani, card::row, card::heading, card::headingPower, unit.getPower().displayText());
    g->drawAniOneFrame(ani, point, card::row, card::heading);
    g->drawAniOneObj(ani, point, card::row, card::stones,
                     roster::usesUnitStones(unit) ? card::stonesUnit : card::stonesZombie);
}

void unitCard::drawCopies(const PlayerInfo& unit, int grade, int copies, rt::Vec2 point) {
    constexpr float faceSize = 0.9f;
    VXGraphics* g = VXGraphics::Instance();
    VXAnimationInfo* ani = lobbyRoot().m_menuAni;
    g->drawAniOneObj(ani, point, card::row, card::tier, card::tierBack);
    g->drawAniOneObj(ani, point, card::row, card::tier, card::tierPlate);
    g->drawAniOneObjStr(ani, point, card::row, card::tier, card::tierCopies, "x" + countText(copies));
    // The shader starts after the plate and the count, so with no copies the face alone turns grey
    // and "x0" keeps its colour.
    const ScopedShader shader(g, copies > 0 ? Shader::Normal : Shader::Gray);
    LobbyManager::drawPlayerOnlyIcon(point, &unit, faceSize, gradeBadge(grade));
}

// An unevolved unit shows the lock, even if a troop is linked. An evolved one shows its troop's
// face or, without one, the empty place for its kind of stone.
void unitCard::drawTroop(const PlayerInfo& unit, rt::Vec2 point) {
    constexpr float faceSize = 0.65f;
    VXGraphics* g = VXGraphics::Instance();
    VXAnimationInfo* ani = lobbyRoot().m_menuAni;
    if (!roster::isEvolved(unit))
        g->drawAniOneFrame(ani, point, card::row, card::troopLocked);
    else if (const PlayerInfo* troop = roster::troopOf(unit))
        LobbyManager::drawPlayerOnlyIcon(g->getObjPos(ani, card::row, card::unitTroop, card::unitTroopPlace, point),
                                         troop, faceSize, gradeBadge(unit.getInt(UnitStat::LinkedGrade)));
    else
        g->drawAniOneFrame(ani, point, card::row, roster::usesUnitStones(unit) ? card::unitTroop : card::zombieTroop);
}
