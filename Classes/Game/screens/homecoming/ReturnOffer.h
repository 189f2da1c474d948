#pragma once

#include "engine/core/VXInteger.h"

#include <vector>

class UserDataManagerBase;

// The road chosen at a return. In the first world it decides which stone the next return mostly pays.
enum class ReturnArea { Graveyard, Camp };

// What a return would pay now.
struct ReturnOffer {
    struct Reward {
        int item = 0;
        VXInteger amount;
    };

    static ReturnOffer of(const UserDataManagerBase& user, int world);
    // The stage index at which the army starts again.
    int restartStage(const UserDataManagerBase& user) const;

    int progress = 0; // a stage index
    int percent = 0;
    // The rows of "reward_return", and in the first world some of the other stone.
    std::vector<Reward> rewards;
};
