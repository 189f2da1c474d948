/*
 * Works out what a return pays and where the player starts again. ReturnOffer::of compares the
 * current stage with the progress stored at the last return, scales each table row by that
 * percentage and then applies bonuses; in world 0 a share of the other stone is added.
 * restartStage uses the offer's stored progress, so it still fits after the user data has moved
 * on.
 */
#include "Game/screens/homecoming/ReturnOffer.h"

#include "Game/data/DataId.h"
#include "Game/data/GameTables.h"
#include "Game/data/Ratio.h"
#include "Game/data/UserDataManagerBase.h"
#include "content/tables/reward_return.h"

namespace {

namespace column = table::rewardReturn;

// Must match the stone's row in the table, as otherStone derives its reward from that entry.
constexpr int stoneRow = 1;

// Falling short of the last return costs its share; each stage beyond it adds one percent.
int percentFor(int progress, int lastProgress) {
    constexpr int mostPercent = 200;
    // Avoids dividing by zero before the first return. With last at 200, 150 stages give 75%, 230
    // give 130%, and 300 or more give 200%.
    const int last = std::max(lastProgress, 1);
    return progress < last ? progress * percentOne / last : std::min(progress - last + percentOne, mostPercent);
}

VXInteger baseAmount(const DataRow& row, int progress, int percent) {
    constexpr int perThousand = 1000;
    // Widened before squaring, so the product is not formed in int.
    const VXInteger stages = progress;
    const VXInteger full = stages * stages * row[column::perThousandSquares] / perThousand +
                           stages * row[column::perStage] + row[column::amount];
    // The percentage applies to the whole sum, then the ones are dropped: 1234 at 75% is 925, paid
    // as 920.
    return roundDownToTens(full * percent / percentOne);
}

int mainStone(const UserDataManagerBase& user, int world) {
    constexpr int unitStoneWorld = 1;
    // World 0 follows the area saved at the last return; the other worlds have a fixed stone.
    if (world > 0)
        return world == unitStoneWorld ? item::unitStone : item::zombieStone;
    const auto area = static_cast<ReturnArea>(user.getInt(UserStat::ReturnArea));
    return area == ReturnArea::Graveyard ? item::zombieStone : item::unitStone;
}

ReturnOffer::Reward withBonuses(ReturnOffer::Reward reward, const UserDataManagerBase& user, int world) {
    constexpr int laterWorldPercent = 20;
    if (reward.item == item::sapphire) {
        reward.amount += applyRatio(reward.amount, user.researchBonus(LabResearch::ReturnSapphires));
    } else if (reward.item == item::unitStone || reward.item == item::zombieStone) {
        // The table's stone just marks the place; the world decides which one is paid. Later
        // worlds add 20%, so 500 becomes 600.
        reward.item = mainStone(user, world);
        if (world > 0)
            reward.amount += reward.amount * laterWorldPercent / percentOne;
    }
    return reward;
}

ReturnOffer::Reward otherStone(const ReturnOffer::Reward& stone) {
    constexpr int percent = 30;
    // Taken from the amount after bonuses: 500 of one stone brings 150 of the other.
    return {stone.item == item::unitStone ? item::zombieStone : item::unitStone, stone.amount * percent / percentOne};
}

} // namespace

ReturnOffer ReturnOffer::of(const UserDataManagerBase& user, int world) {
    ReturnOffer offer;
    offer.progress = user.currentStage();
    offer.percent = percentFor(offer.progress, user.getInt(UserStat::ReturnProgress));
    const VXExcel rows(column::name);
    for (int index = 0; index < column::rowCount; ++index) {
        const DataRow row(rows, index);
        offer.rewards.push_back(
            withBonuses({row[column::item], baseAmount(row, offer.progress, offer.percent)}, user, world));
    }
    // Appended last; the page recognises world 0 by this fourth reward.
    if (world == 0)
        offer.rewards.push_back(otherStone(offer.rewards[stoneRow]));
    return offer;
}

int ReturnOffer::restartStage(const UserDataManagerBase& user) const {
    const int kept = applyRatio(progress, user.researchBonus(LabResearch::ReturnShare)).get();
    // A kept share worth 40 stages plus 5 bonus stages restarts at 45, but not beyond the last
    // stage.
    return std::min(kept + user.researchBonus(LabResearch::ReturnStages), lastStageIndex);
}
