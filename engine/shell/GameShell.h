#pragma once

enum class GameState {
    Title = 0,  // title, loading and full reload: only the lobby paints and is touched
    InGame = 1, // the battle paints under the lobby, and both are touched
};

// All that the game may ask of the shell that runs it. GameCanvas supplies it.
class GameShell {
public:
    // Null until the canvas has been created, so also while the battle manager and the player data are built.
    static GameShell* Instance() { return s_instance; }

    // Also forgets every registered button.
    virtual void setGameState(GameState state) = 0;
    GameState gameState() const { return m_gameState; }

    // The battle's animation speed, kept here while the lobby paints at its own.
    float m_battleSpeedFactor = 0;

protected:
    ~GameShell() = default;

    static inline GameShell* s_instance = nullptr;
    GameState m_gameState = GameState::Title;
};
