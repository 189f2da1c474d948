#pragma once

#include "engine/shell/GameParts.h"
#include "runtime/scene/Application.h"

#include <string_view>

// The entry into the game: launch, background and foreground.
class AppDelegate final : public rt::Application {
public:
    explicit AppDelegate(GameParts& game) : m_game(game) {}
    // The services must still be installed.
    ~AppDelegate() override;

    rt::ContextAttributes contextAttributes() const override;
    bool launch() override;
    void enterBackground() override;
    void enterForeground() override;
    void savingFailed(const rt::SaveFailure& failure) override;

private:
    bool isPlaying() const;

    GameParts& m_game;
};
