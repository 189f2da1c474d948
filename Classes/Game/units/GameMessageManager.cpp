/*
 * Turns hits, heals, dodges and buffs into floating messages and sorts them into three paint
 * layers. The add methods take a slot from a fixed pool and fill it through GameMessage::init;
 * those tied to a unit first refuse places too far from the screen. paint rebuilds the layer
 * lists, and postPaint and lobbyPaint rely on them, so it has to run before both. A hit by the
 * user's side also adds to the damage totals of the normal battle's deck.
 */
#include "Game/units/GameMessageManager.h"

#include "Game/data/Animations.h"
#include "Game/data/GameTables.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/units/Player.h"
#include "Game/units/effects/Visibility.h"

#include <algorithm>

namespace {

constexpr std::string_view glyphAniName = "ui_ani";

// The order of the tests matters: a critical hit of 0 is still a miss, and a positive value is a
// heal even if marked critical. So -120 is Critical with the flag; without it the target's side
// decides, and no target counts as the user's side.
MessageKind kindOf(const VXInteger& value, bool critical, const Player* target) {
    if (value == 0)
        return MessageKind::Miss;
    if (value > 0)
        return MessageKind::Heal;
    if (critical)
        return MessageKind::Critical;
    return target && target->m_bEnemySide ? MessageKind::EnemyDamage : MessageKind::UserDamage;
}

void creditDamageMeter(const Player& attacker, const VXInteger& damage) {
    NormalBattleInfo& deck = *userData().m_normalBattle;
    for (const auto* units : {&deck.m_slotPlayer, &deck.m_slotLinkedPlayer}) {
        const auto slot = std::ranges::find(*units, &attacker, &WeakPtr<Player>::get);
        if (slot == units->end())
            continue;
        // Both lists share one row of meters: a unit at index 2 of either adds to m_slotDamage[2].
        VXInteger& meter = deck.m_slotDamage[slot - units->begin()];
        meter += damage;
        meter.setString();
    }
}

} // namespace

void GameMessageManager::init() {
    m_ani = findOrLoadAnimation(glyphAniName);
    removeAll();
    m_message.fill();
}

void GameMessageManager::removeAll() {
    m_message.freeAll();
    calDrawOrder();
}

GameMessage* GameMessageManager::addGameMessage(MessageKind kind, const VXInteger& value, VXAnimationInfo* ani, int row,
                                                float value2, std::optional<rt::Vec2> pos, bool flag) {
    GameMessage* message = findEmtpy();
    if (message)
        message->init(kind, value, ani, row, value2, pos, flag);
    return message;
}

GameMessage* GameMessageManager::addDamageMessage(const VXInteger& value, bool critical, bool, const Player* target,
                                                  rt::Vec2 pos, const Player* attacker) {
    // Nothing from a friend is a heal too small to count, not a miss.
    const bool fromFriend = attacker && target && attacker->m_bEnemySide == target->m_bEnemySide;
    if (!isNearScreen(pos.x) || (value == 0 && fromFriend))
        return nullptr;
    GameMessage* message = addGameMessage(kindOf(value, critical, target), value, nullptr, 0, 0, pos);
    // The meter gets the message's value, which init has made positive, so a hit of -250 adds 250.
    if (message && value < 0 && attacker && attacker->m_bInUse && !attacker->m_bEnemySide)
        creditDamageMeter(*attacker, message->m_value);
    return message;
}

GameMessage* GameMessageManager::addBuffMessage(const BuffInfo* buff, const Player* unit) {
    if (!buff || !unit || !isNearScreen(unit->m_screenPos.x))
        return nullptr;
    GameMessage* message = findEmtpy();
    if (message) {
        // The name table is indexed by the number of the buff type.
        const std::string name(tables().m_buffNames.getString(static_cast<int>(buff->type())));
        message->init(MessageKind::Buff, name + getBuffTypeDesc(buff->type(), buff->amount()), unit->getMsgPos(),
                      false);
    }
    return message;
}

GameMessage* GameMessageManager::addDodgeMessage(const Player* unit, rt::Vec2 pos) {
    // The value and row are placeholders, since the drawer of a miss picks its own rows and shows
    // no number.
    return unit && isNearScreen(pos.x) ? addGameMessage(MessageKind::Miss, 0, nullptr, 0, 0, pos) : nullptr;
}

void GameMessageManager::calDrawOrder() {
    for (Layer* layer : {&m_normalList, &m_upperList, &m_lobbyList})
        layer->clear();
    // The upper layer wins when a message has both flags.
    m_message.forEach([this](int slot, const GameMessage& message) {
        (message.m_bUpperLayer ? m_upperList : message.m_bLobbyLayer ? m_lobbyList : m_normalList).add(slot);
    });
}

void GameMessageManager::paint() {
    calDrawOrder();
    m_message.paint(m_normalList);
}
