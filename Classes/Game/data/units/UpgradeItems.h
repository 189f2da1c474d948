#pragma once

#include "engine/core/VXInteger.h"

#include <array>
#include <span>
#include <string>

class UserDataManagerBase;

// One price, with what the player has of it.
struct UpgradeItem {
    int item = 0;
    VXInteger need;
    VXInteger have;
    std::string text; // have/need, the first in blue or red

    void setAmountInfo(const UserDataManagerBase& user);
    bool isShort() const { return need > have; }
};

// The prices of one purchase.
struct UpgradeItems {
    std::array<UpgradeItem, 6> items;
    std::uint8_t count = 0;

    bool checkCanUpgrade(const UserDataManagerBase& user);
    // Also tells the player what is missing.
    bool canUpgrade(UserDataManagerBase& user);
    bool doUpgrade(UserDataManagerBase& user);

private:
    std::span<UpgradeItem> inUse();
};
