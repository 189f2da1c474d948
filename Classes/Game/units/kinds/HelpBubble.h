#pragma once

#include "engine/graphics/VXTicker.h"
#include "runtime/Geometry.h"

#include <optional>

class Player;
struct VXAnimationInfo;

// The cry for help that a citizen lets out every ten seconds or so.
class HelpBubble {
public:
    enum class Voice { First, Second };
    enum class Phase { Opening, Holding, Closing };
    // A last word in place of the usual closing.
    enum class Ending { None, Thanks, Scream };

    // Hides the bubble and starts the wait for the next cry.
    void resetHelp();

    VXAnimationInfo* m_helpAni = nullptr;
    VXTicker m_helpTicker;
    // Unless it is given, the unit's animation decides at the first cry.
    std::optional<Voice> m_voiceKind;
    Phase m_helpPhase = Phase::Opening;
    Ending m_helpEnd = Ending::None;
    float m_helpTime = 0;
    bool m_isHelpShown = false;

protected:
    struct Style {
        float height = 0;
        int shortestHold = 0; // seconds
        int loopLimit = VXTicker::once;
    };

    explicit HelpBubble(Style style);
    void drawBubble(const Player& unit, rt::Vec2 feet);

private:
    void cry(const Player& unit);
    void playPhase(const Player& unit, rt::Vec2 point);

    Style m_style;
};
