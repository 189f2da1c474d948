#pragma once

#include "engine/shell/GameParts.h"
#include "engine/shell/GameShell.h"
#include "runtime/scene/Application.h"

#include <array>

class VXFile;
class VXGraphics;

// The scene's one layer. It paints the managers in their fixed order, and routes touches and keys to them.
class GameCanvas final : public rt::Layer, public GameShell {
public:
    static constexpr int maxTouches = 5;
    // A longer frame is simulated as this long: the game slows down instead of jumping.
    static constexpr float maxFrameTime = 1.0f / 30;

    enum class TouchPhase { None, Released, Moved };

    // Once. Builds the canvas, the drawing layer and the battle manager.
    static GameCanvas* createScene(GameParts& game);
    // Null until `createScene` has ended.
    static GameCanvas* Instance() { return static_cast<GameCanvas*>(s_instance); }

    explicit GameCanvas(GameParts& game) : m_game(game) {}

    void init();
    void initApplication();
    void setGameState(GameState state) override;

    void update(float elapsedSeconds) override;
    void render();

    void onTouchesBegan(std::span<const rt::Touch> touches) override;
    void onTouchesMoved(std::span<const rt::Touch> touches) override;
    void onTouchesEnded(std::span<const rt::Touch> touches) override;
    void onTouchesCancelled(std::span<const rt::Touch> touches) override;
    void onKeyPressed(rt::Key key) override;
    void onKeyReleased(rt::Key key) override;

    void touchPressEvent(const rt::Touch& touch);
    void touchMoveEvent(const rt::Touch& touch);
    void touchReleaseEvent(const rt::Touch& touch);
    // The canvas itself has nothing to touch.
    void touchPressEvent(float, float, int) {}
    void touchMoveEvent(float, float, int) {}
    void touchReleaseEvent(float, float, int) {}

    void buttonActionExitOk();
    void menuCloseCallback(void* /*sender*/) { buttonActionExitOk(); }

    // The lobby's animation speed, kept here while the battle paints at its own.
    float m_lobbySpeedFactor = 0;

    // By touch id, in design pixels from the top left.
    std::array<rt::Vec2, maxTouches> m_pressPoint{};
    std::array<rt::Vec2, maxTouches> m_touchPoint{};
    std::array<TouchPhase, maxTouches> m_touchPhase{};
    double m_pressTimeMs = 0; // of the latest press of any touch

private:
    using TouchHandler = void (VXUICanvas::*)(float x, float y, int id);

    void paintBattleUnderLobby();
    void hideCoveredBattle();
    bool isBattleCovered() const;

    void endTouch(const rt::Touch& touch, bool mayTap);
    void forward(TouchHandler handler, rt::Vec2 point, int id);
    rt::Vec2 fromTopLeft(rt::Vec2 location) const;
    void goBack();

    GameParts& m_game;
    VXGraphics* m_graphics = nullptr;
    VXFile* m_files = nullptr;
};
