#pragma once

#include "engine/graphics/VXTicker.h"
#include "runtime/Geometry.h"

#include <array>

enum class FooterState { Closed, Opening, Open, Closing };

// The buttons that rise from the footer's main button. Those beside it are the first five of LobbyMenu.
enum class FooterSubMenu {
    HeroBattle,
    WorldBoss,
    Subway,
    Recruit,
    MainQuests,
    SevenDays,
    DailyQuests,
    GuideQuest,
    Count
};

// The fan of buttons in the lobby's lower left corner.
struct Footer {
    static constexpr int menuCount = 5;
    static constexpr int subMenuCount = static_cast<int>(FooterSubMenu::Count);

    struct Place {
        rt::Vec2 current;
        rt::Vec2 target;
    };

    bool isOut() const { return state == FooterState::Opening || state == FooterState::Open; }
    rt::Vec2 guideQuestPoint() const { return subMenus.back().current; }

    // Fades and moves the buttons by one frame.
    void advance(float seconds);
    void jumpToTargets() { moveButtons(1); }
    // By that share of the way that each has left.
    void moveButtons(float share);

    FooterState state = FooterState::Closed;
    float alpha = 0;
    std::array<Place, menuCount> menus{};
    std::array<Place, subMenuCount> subMenus{};
    VXTicker ticker; // of the main button
    VXTicker glowTicker;
};
