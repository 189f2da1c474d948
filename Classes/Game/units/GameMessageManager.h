#pragma once

#include "Game/units/GameMessage.h"
#include "Game/units/SlotPool.h"

class BuffInfo;
class Player;

// Owns the battle's floating numbers and banners. An add gives null when every slot is taken or nobody could see it.
class GameMessageManager {
public:
    static constexpr int maxMessages = 70;

    void init();
    void release() { removeAll(); }
    void removeAll();

    // The caller goes on with GameMessage::init.
    GameMessage* findEmtpy() { return m_message.take(); }
    GameMessage* addGameMessage(MessageKind kind, const VXInteger& value, VXAnimationInfo* ani, int row,
                                float value2 = 0, std::optional<rt::Vec2> pos = {}, bool flag = false);
    // A negative value is damage, which also goes to the attacker's damage meter; a positive one heals; 0 is a miss.
    GameMessage* addDamageMessage(const VXInteger& value, bool critical, bool pierce, const Player* target,
                                  rt::Vec2 pos, const Player* attacker);
    GameMessage* addBuffMessage(const BuffInfo* buff, const Player* unit);
    GameMessage* addDodgeMessage(const Player* unit, rt::Vec2 pos);

    // Sorts the messages into their layers.
    void calDrawOrder();
    // The first of a frame's paints: it also sorts.
    void paint();
    void postPaint() { m_message.paint(m_upperList); }
    void lobbyPaint() { m_message.paint(m_lobbyList); }

    VXAnimationInfo* m_ani = nullptr; // the glyphs
    SlotPool<GameMessage, maxMessages> m_message;

private:
    using Layer = SlotList<maxMessages>;

    Layer m_normalList;
    Layer m_upperList;
    Layer m_lobbyList;
};
