/*
 * Draws the head-up display of the guild boss battle: the clock and the damage at the top, and the
 * party with its health bars below. It is rebuilt each frame from the battle record, the normal
 * deck and the units on the field. The deck says who belongs to the party, and the field says who
 * is still fighting; a member found only in the deck is drawn grey and without health.
 */
#include "Game/battle/InGameUI.h"

#include "Game/battle/GameManager.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/WorldBossBattleInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"
#include "content/art/game_ui/world_boss.h"
#include "content/art/menu_unit/bars.h"
#include "engine/graphics/ScopedState.h"

#include <fmt/format.h>

namespace {

namespace panel = art::gameUi::worldBoss;

constexpr float headerSize = 0.8f;
constexpr float memberSize = 0.5f;
constexpr float memberRise = 40;

// The party stands where the lobby's squad bar has its places.
namespace squad = art::menuUnit::squad;

// Minutes, seconds and hundredths.
std::string clockText(float seconds) {
    constexpr int hundredthsPerSecond = 100;
    const int whole = static_cast<int>(seconds);
    const int hundredths = std::max(static_cast<int>(seconds * hundredthsPerSecond) % hundredthsPerSecond, 0);
    return fmt::format("{:02}:{:02}:{:02}", whole / app::secondsPerMinute, whole % app::secondsPerMinute, hundredths);
}

// Null means that no unit with this id is among the player's units now.
const Player* findOnField(int id) {
    const auto units = gameManager().m_playerManager->myUnits();
    const auto found = std::ranges::find(units, id, &Player::id);
    return found == units.end() ? nullptr : *found;
}

} // namespace

void InGameUI::drawGuildBossBattleGameUI() {
    m_graphics->resetButton();
    slide(m_graphics->m_deltaTime);

    WorldBossBattleInfo& record = *userData().m_worldBoss;
    const ScopedAniSize small(m_graphics, headerSize);
    m_graphics->setObjStr(m_gameUiAni, panel::row, panel::clock, panel::clockValue, clockText(record.m_battleTime));
    m_graphics->drawAniOneFrame(m_gameUiAni, 0, m_headerY, panel::row, panel::clock);
    record.m_damage.setString();
    m_graphics->setObjStr(m_gameUiAni, panel::row, panel::damage, panel::damageValue, record.m_damage.displayText());
    m_graphics->drawAniOneFrame(m_gameUiAni, m_graphics->m_width, m_headerY, panel::row, panel::damage);

    // The boss is fought with the normal deck, which is the party shown here; its own slots stay empty.
    NormalBattleInfo& deck = *userData().m_normalBattle;
    for (int slot = 0; slot < deck.m_slotSize; ++slot) {
        // Empty slots are skipped but keep their place, because the slot number chooses the
        // position.
        if (const PlayerInfo* unit = deck.getSlot(slot))
            drawPartyMember(*unit, slot);
    }
}

void InGameUI::drawPartyMember(const PlayerInfo& unit, int slot) {
    gameManager().m_playerManager->calDrawOrder();
    const Player* fighter = findOnField(unit.getInt(UnitStat::Id));

    // Size 1 applies while the place is looked up and the icon drawn; the icon gets its own size
    // as an argument. The bar below needs memberSize set on the graphics.
    const ScopedAniSize natural(m_graphics, 1);
    const rt::Vec2 point{m_graphics->m_centerX +
                             m_graphics->getObjX(m_menuUnitAni, squad::row, squad::places, squad::placesFace + slot),
                         m_graphics->m_bottomPanelHeight + m_footerY - memberRise * m_graphics->m_scale};
    {
        // Lives only in this block, so the health bar is not greyed with the icon.
        const ScopedShader greyed(m_graphics, fighter ? Shader::Normal : Shader::Gray);
        neighbour::lobby().drawPlayerOnlyIcon(point, unit, memberSize);
    }

    m_graphics->setAniSize(memberSize);
    m_graphics->drawAniOneObj(m_gameUiAni, point, panel::row, panel::health, panel::healthTrack);
    // A missing member shows just the empty track. The test also keeps the division below from
    // dividing by zero.
    if (!fighter || fighter->maxHp() <= 0)
        return;
    const HITRECT& bar = m_graphics->requireHitRect(m_gameUiAni, panel::row, panel::health);
    const auto share = static_cast<float>(fighter->hp().getDouble() / fighter->maxHp().getDouble());
    // The fill is always drawn whole and the clip cuts it from the right: at 30 of 120 health only
    // the left quarter shows. The rectangle is multiplied by memberSize to match the drawn bar.
    const ScopedClip left(m_graphics, point.x + bar.x * memberSize, point.y + bar.y * memberSize,
                          bar.width * memberSize * share, bar.height * memberSize);
    m_graphics->drawAniOneObj(m_gameUiAni, point, panel::row, panel::health, panel::healthFill);
}
