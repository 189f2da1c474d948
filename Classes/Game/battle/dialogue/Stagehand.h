#pragma once

#include "Game/battle/GameManager.h"
#include "Game/data/links/Neighbours.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"

#include <string>

// What the sources of DialogueManager share. A script can run while the battle loads, so all of it may be missing.
namespace stagehand {

// The canvas's tickers.
enum Ticker { boxTicker = 0, loopTicker = 1, handTicker = 10, contentsTicker = 15, arrowTicker = 19 };

inline constexpr float fadeOutSpeed = 5;
inline constexpr std::string_view faceStem = "face";

inline std::string faceName(int speaker) {
    return std::string(faceStem) + std::to_string(speaker);
}

inline PlayerManager* units() {
    return gameManager().m_playerManager.get();
}

inline Player* mainHero() {
    return units() ? units()->m_mainHero.get() : nullptr;
}

inline void logEvent(std::string_view name) {
    neighbour::online().logEvent(name, {{"value", "0"}});
}

} // namespace stagehand
