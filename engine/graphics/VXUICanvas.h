#pragma once

#include "engine/core/StateId.h"
#include "engine/graphics/VXTicker.h"
#include "runtime/Geometry.h"

#include <array>

class VXGraphics;
struct VXAnimationInfo;

enum class FadeMode {
    Darken, // stays at its target until the mode changes
    Clear,  // ends once nothing of it is left
};

// The base of every screen: a state, tickers for its animations, a black fade and the opening and closing of popups.
class VXUICanvas {
public:
    static constexpr int tickerCount = 20;

    struct Fade {
        bool running = false;
        FadeMode mode = FadeMode::Clear;
        float speed = 0;
        float alpha = 0;
        float target = 0;
    };

    struct PopupMotion {
        bool animating = false;
        bool opening = false; // stays set while the popup is open
        float speed = 1;
        float target = 1;
        bool settling = false; // on its way back from an overshoot
        int bounces = 0;
    };

    VXUICanvas();
    VXUICanvas(const VXUICanvas&) = delete;
    VXUICanvas& operator=(const VXUICanvas&) = delete;
    virtual ~VXUICanvas() = default;

    virtual void init();
    virtual void release() {}
    virtual void setState(StateId state) { m_state = state; }
    virtual void paint() {}
    virtual void touchPressEvent(float /*x*/, float /*y*/, int /*touch*/) {}
    virtual void touchReleaseEvent(float /*x*/, float /*y*/, int /*touch*/) {}
    virtual void touchMoveEvent(float /*x*/, float /*y*/, int /*touch*/) {}

    // Jumps to this alpha, or to 0 for FadeMode::Clear, without starting or stopping the fade.
    virtual void resetFade(FadeMode mode, float alpha);
    // Does nothing when the fade is in this mode already.
    virtual void setFade(FadeMode mode, float target, float speed);
    // Once a frame. A running fade resets the clip and the alpha, and leaves the colour black.
    virtual void drawFade();

    // Also dims the screen.
    virtual void showPopup(StateId popupId, bool grow);
    // With `fade` the dim clears too. Does nothing when no popup is open.
    virtual void hidePopup(StateId popupId, bool fade, bool animate);
    // Once a frame, one or the other: they advance m_popupScale, and are true when the popup has just closed.
    bool getPopupScale();
    bool getPopupAlpha();
    void setPopupScale(bool opening, float target, float speed);

    void resetUiCanvas();
    void resetTicker();

    // VXGraphics::drawAni, with the sound of each frame as it is entered.
    bool drawAni(VXAnimationInfo* ani, float x, float y, int row, VXTicker* ticker);
    bool drawAni(VXAnimationInfo* ani, rt::Vec2 point, int row, VXTicker* ticker) {
        return drawAni(ani, point.x, point.y, row, ticker);
    }

    void setTimer(float seconds) { m_countdown = seconds; }
    // Counts one frame off that timer; true once it has run out.
    bool procTimer();

    VXGraphics* m_graphics = nullptr;
    VXAnimationInfo* m_mainAni = nullptr;
    std::array<VXTicker, tickerCount> m_ticker;
    StateId m_state;
    StateId m_step;
    StateId m_subStep;
    float m_timer = 0; // seconds, for the subclass to use as it likes
    StateId m_popupId;
    StateId m_closedPopupId;
    float m_popupScale = 0;
    Fade m_fade;
    PopupMotion m_popupMotion;

private:
    void resetPopupMotion();
    void advanceBounce();

    float m_countdown = 0;
};
