/*
 * Consumes two lab zombies and gives the player one copy of a drawn unit. The unit is drawn before
 * anything changes; then the zombies go, rewards are granted through the lobby, the copy is added
 * and the player's data is saved. The presentation and the cloud save come last. In the tutorial
 * the draw is between two fixed units, and a tutorial step takes the place of the rewards.
 */
#include "Game/data/GameTables.h"
#include "Game/data/Ratio.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/data/units/PlayerInfo.h"
#include "content/strings/player.h"
#include "content/tables/base_data.h"
#include "content/tables/merge.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/platform/VX.h"

namespace {

namespace constant = table::baseData;

constexpr int normalKeyChance = 2000;

// The item that a summon yields, and the "base_data" columns of the three amounts.
struct SummonRewards {
    std::string_view eventName;
    int material;
    int materialColumn;
    int skillStoneColumn;
    int soulStoneColumn;
};

constexpr SummonRewards normalRewards{"NORMAL_MERGE", item::cell, constant::summonCells, constant::summonSkillStones,
                                      constant::summonSoulStones};
constexpr SummonRewards specialRewards{"SPECIAL_MERGE", item::serum, constant::specialSerum,
                                       constant::specialSkillStones, constant::specialSoulStones};

} // namespace

void ZombieLabInfo::summon(Zombie& a, Zombie& b, LabUnitPair units) {
    // One zombie below specialLevel is enough to make the summon a normal one.
    const bool special = a.level() >= specialLevel && b.level() >= specialLevel;
    // Drawn first, so that an id without a unit ends the summon while both zombies are still
    // there.
    PlayerInfo* unit = m_user.findUnit(drawSummonedUnit(special));
    if (!unit)
        return;
    if (labUnitsFight())
        neighbour::battle().killLabUnits(units);
    // From here on the code works with `special` and `unit` alone and reads neither zombie again.
    destroyZombie(&b);
    destroyZombie(&a);

    if (inTutorial())
        neighbour::battle().advanceTutorial();
    else
        paySummonRewards(special, unit->id());
    arragePos();
    // The copy and the quest step come before the save, so that it can include them.
    unit->addCopy();
    m_user.updateMainQuest(eAchieveType::Summon, 1);
    m_user.save();

    neighbour::lobby().showSummon(*unit);
    if (neighbour::online().isSignedIn() && !neighbour::battle().tutorial().dialogueOpen)
        neighbour::online().saveToCloud();
}

int ZombieLabInfo::drawSummonedUnit(bool special) const {
    if (inTutorial())
        return VXRandomUtility::getRandomIntValue(0, 1) == 0 ? army::firstStarter : army::secondStarter;
    const VXExcel& odds = special ? tables().m_specialMerge : tables().m_normalMerge;
    const int row = drawWeightedRow(odds, table::merge::weight);
    const int drawn = DataRow(odds, row)[table::merge::unit];
    // A drawn id that the player has no unit for gives way to the unit of the table's last row:
    // row 39 of 40. That one is not checked here; summon looks it up again and stops if it finds
    // nothing.
    return m_user.findUnit(drawn) ? drawn : DataRow(odds, odds.m_rows - 1)[table::merge::unit];
}

void ZombieLabInfo::paySummonRewards(bool special, int unitId) {
    const SummonRewards& rewards = special ? specialRewards : normalRewards;
    LobbyLink& lobby = neighbour::lobby();
    // The top zombie walks in through the door, but has no place in the popup.
    if (!special && unitId == army::topLabZombie) {
        lobby.resetRewards(RewardPopup::Buy);
        lobby.addReward(RewardPopup::Buy, unitId, 1);
    }

    VX::sendFabricCustomEvent("GET HEROS", rewards.eventName, unitId);
    neighbour::online().logEvent("GET_UNIT", {{"TYPE", rewards.eventName},
                                              {"UNIT_IDX", std::to_string(unitId)},
                                              {"LEVEL", std::to_string(m_user.accountLevel())}});

    // Clears the top zombie from the list about to be shown. Its grant already happened in
    // addReward.
    lobby.resetRewards(RewardPopup::Buy);
    lobby.addReward(RewardPopup::Buy, rewards.material, tables().baseData(rewards.materialColumn));
    lobby.addReward(RewardPopup::Buy, item::skillStone, tables().baseData(rewards.skillStoneColumn));
    // An amount of zero gets no entry in the popup.
    if (const int soulStones = tables().baseData(rewards.soulStoneColumn); soulStones != 0)
        lobby.addReward(RewardPopup::Buy, item::soulStone, soulStones);
    lobby.showRewards(RewardPopup::Buy, uiText(str::player::summonRewards));

    // A special summon brings golden keys without a roll.
    if (special || rollChance(normalKeyChance)) {
        lobby.resetRewards(RewardPopup::GoldenKey);
        lobby.addReward(RewardPopup::GoldenKey, item::goldenKey, tables().baseData(constant::summonGoldenKeys));
        lobby.showRewards(RewardPopup::GoldenKey, "");
    }
}
