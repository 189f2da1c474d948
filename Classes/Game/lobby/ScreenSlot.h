#pragma once

#include "Game/lobby/LobbyScreen.h"

#include <memory>

// One menu that the lobby root owns. The menus' classes stand above the lobby, in screens/, which makes them into
// their slots (ScreenLink::makeScreens): the lobby paints and touches a menu as the LobbyScreen it is, while those
// above, who know its class, reach it as that.
template <typename Screen>
class ScreenSlot {
public:
    // Where the class is known.
    void make() {
        auto made = std::make_unique<Screen>();
        m_typed = made.get();
        m_screen = std::move(made);
    }
    // Leaves the slot empty.
    std::unique_ptr<LobbyScreen> take() {
        m_typed = nullptr;
        return std::move(m_screen);
    }

    LobbyScreen* screen() const { return m_screen.get(); }
    Screen* get() const { return m_typed; }
    Screen* operator->() const { return m_typed; }
    Screen& operator*() const { return *m_typed; }
    explicit operator bool() const { return m_typed != nullptr; }

private:
    std::unique_ptr<LobbyScreen> m_screen;
    Screen* m_typed = nullptr;
};
