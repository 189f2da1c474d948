#pragma once

#include "Game/lobby/LobbyScreen.h"
#include "Game/lobby/LobbyStates.h"

#include <optional>
#include <string>

// TODO(#7): all of it.
class LobbyShop : public LobbyScreen {
public:
    void drawMain(bool /*active*/) override {}
    void doButtonTap(ShopView /*tab*/) {}
    void setShowProduct(int /*packageId*/, int /*secondPackageId*/) {}
    // The two lines under a package's title; none when there is no such package.
    std::optional<std::array<std::string, 2>> packageTexts(int /*packageId*/) const { return {}; }

    bool m_openOnJewelTab = false;
};
