#pragma once

#include "engine/core/VXInteger.h"
#include "engine/graphics/VXTicker.h"
#include "runtime/Geometry.h"

#include <optional>
#include <string>
#include <string_view>

class VXGraphics;
struct VXAnimationInfo;

// Any other kind is a banner.
enum class MessageKind {
    EnemyDamage = 0,
    UserDamage = 1,
    Critical = 2,
    Miss = 3,
    Ready = 5,
    Heal = 6,
    Banner = 7, // plays m_row once
    Buff = 8,
    HeroAttackPower = 9,
    CampBattleStart = 10,
};

// A number, text or banner that floats over the battle at a fixed point of the screen.
class GameMessage {
public:
    GameMessage();
    GameMessage(const GameMessage&) = delete;
    GameMessage& operator=(const GameMessage&) = delete;
    ~GameMessage();

    // A null animation is the HUD's; no position is the middle of the battle view. The ready banner chooses its own
    // animation and row.
    void init(MessageKind kind, const VXInteger& value, VXAnimationInfo* ani, int row, float value2 = 0,
              std::optional<rt::Vec2> pos = {}, bool flag = false);
    // Only for MessageKind::Buff.
    void init(MessageKind kind, std::string_view text, rt::Vec2 pos, bool flag);
    void recycle();

    // These return true when the message has finished.
    bool paint();
    bool drawDamageMessage();
    bool drawHealMessage();
    bool drawDodgeMessage();
    bool drawBuffMessage();
    bool drawHeroAttackPower();
    bool drawComboMessage();
    bool drawMaxComboMessage();
    bool drawComboAttackMessage();
    bool drawHeroLowHPMessage();
    bool drawCriticalMessage() { return true; }
    bool drawCampBattleStartMessage() { return false; }

    MessageKind m_kind = MessageKind::Banner;
    VXAnimationInfo* m_ani = nullptr;
    VXAnimationInfo* m_textAni = nullptr;
    int m_row = 0;
    int m_phase = 0;
    VXTicker m_ticker;
    VXTicker m_textTicker; // of m_textAni
    VXInteger m_value;     // never negative
    std::string m_text;
    rt::Vec2 m_pos;
    bool m_bUpperLayer = false; // over the HUD
    bool m_bLobbyLayer = false;
    float m_time = 0;
    float m_alpha = 1;
    float m_scale = 1;
    float m_delay = 0; // spreads the numbers of one blast over time
    // Kept for the creator.
    float m_value2 = 0;
    bool m_flag = false;

private:
    void setUpReadyBanner();
    void dropReadyAnimation();
    bool drawReadyBanner();
    bool drawBanner(int row);
    void drawNumberOnPath(int pathRow, int glyphRow, rt::Vec2 stretch);

    VXGraphics* m_graphics = nullptr;
    bool m_holdsAni = false;
};
