/*
 * Carries out the upgrades bought on the party screen and pays the book rewards. The upgrade
 * handlers change the unit, research or skill, start an effect and set m_savePending instead of
 * saving. doButtonLevelupRelease then writes everything once, so it has to run after a press or a
 * held series of upgrades. Book rewards do not wait for it and are saved at once.
 */
#include "Game/screens/LobbyParty.h"

#include "Game/data/GameTables.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/links/Neighbours.h"
#include "Game/data/units/PlayerInfo.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/units/Battlefield.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"
#include "content/strings/player.h"
#include "content/tables/base_data.h"

namespace {

// Marks the matching hero in a running battle so that it shows the level gain there too. getHero
// returning null ends the search, and the first hero with the unit's id is the one marked.
void celebrateInBattle(const PlayerInfo& unit) {
    if (!neighbour::battle().isPlaying())
        return;
    for (int index = 0; Player* hero = battlefield::units().getHero(index); ++index) {
        if (hero->id() == unit.id()) {
            hero->m_bLevelUp = true;
            hero->m_levelUpTicker.reset(VXTicker::once);
            return;
        }
    }
}

} // namespace

void LobbyParty::doButtonLevelup(PlayerInfo& unit, int levels) {
    constexpr float holdBeforeStrides = 0.3f;
    constexpr int stride = 5;
    if (levels != 1)
        return;
    UserDataManager& user = userData();
    m_holdTime += m_graphics->m_deltaTime;
    // After more than 0.3 of hold time, a call made at a level divisible by five raises five
    // levels. Held from level 12, the unit passes 13, 14 and 15 singly, then jumps to 20 and 25. A
    // tutorial focus keeps single steps.
    const bool striding = m_holdTime > holdBeforeStrides && !m_graphics->m_tutorialFocus && unit.level() % stride == 0;
    for (int step = 0; step < (striding ? stride : 1); ++step) {
        // Affordability is checked anew for every level, so a stride may stop halfway and keep
        // what it gained. Clearing the hold time brings back single steps.
        if (!unit.canLevelup(user) || !unit.doLevelUp(user, 1, true)) {
            m_holdTime = 0;
            return;
        }
        if (unit.rarity() > rarity::lab) {
            user.updateGuideQuest(eGuideQuestType::LevelUp, 1);
            user.updateGuideQuest(eGuideQuestType::LevelUpAgain, 1);
        }
        m_savePending = true;
        m_pop.start(unit);
        celebrateInBattle(unit);
    }
}

void LobbyParty::doButtonSnorterLevelupPopup(PlayerInfo& unit, LabInfo& research) {
    // Just a possible upgrade priced in jewels asks first. Anything else goes straight on, and
    // doLevelup refuses what cannot be done.
    if (research.nextCurrency() != item::jewel || !research.canDoLevelup()) {
        doButtonSnorterLevelup(unit, research);
        return;
    }
    // The callback holds references, so the unit and the research must still exist when the player
    // answers.
    LobbyManager::doJewelUseYesNoPopup(research.nextPrice().get(), [this, &unit, &research] {
        doButtonSnorterLevelup(unit, research);
        // The answer comes apart from the button's own release, so the pending save is triggered
        // here.
        doButtonLevelupRelease();
    });
}

void LobbyParty::doButtonSnorterLevelup(PlayerInfo& unit, LabInfo& research) {
    if (!research.doLevelup())
        return;
    // The unit's level runs one ahead of the research: research level 0 is unit level 1. The base
    // values are recalculated afterwards because the level has changed.
    unit.set(UnitStat::Level, research.level() + 1);
    unit.calBaseStat();
    m_savePending = true;
    m_pop.start(research);
}

void LobbyParty::doButtonEnchant(PlayerInfo& unit) {
    UserDataManager& user = userData();
    if (!unit.canEnchant(user) || !unit.doEnchant(user, true))
        return;
    user.updateMainQuest(eAchieveType::Enchants, 1);
    user.updateGuideQuest(eGuideQuestType::Enchant, 1);
    user.updateGuideQuest(eGuideQuestType::EnchantAgain, 1);
    m_savePending = true;
    m_enchantFlashing = true;
    m_enchantTicker.reset(VXTicker::once);
}

void LobbyParty::doButtonSkillEnchant(SkillInfo& skill) {
    if (!skill.canLevelup(userData()))
        return;
    skill.doLevelup(userData(), true);
    m_savePending = true;
    // The address is kept for the flash until drawSkillSection finishes it or another unit is
    // opened.
    m_flashingSkill = &skill;
    m_skillTicker.reset(VXTicker::once);
}

void LobbyParty::doButtonLevelupRelease() {
    m_holdTime = 0;
    // Reading and clearing the flag in one step means that a release without an upgrade writes
    // nothing.
    if (!std::exchange(m_savePending, false))
        return;
    userData().save();
    userData().saveUnitData();
}

// Each rarity has its own item and amount columns at fixed distances. Common is step 0, and step 2
// reads bookItem + 2 * bookItemStep. The rarity must not be below common, or the offset turns
// negative.
LobbyParty::BookReward LobbyParty::bookRewardOf(const PlayerInfo& unit) {
    namespace column = table::baseData;
    const int step = unit.rarity() - rarity::common;
    return {.item = tables().baseData(column::bookItem + step * column::bookItemStep),
            .amount = tables().baseData(column::bookAmount + step * column::bookAmountStep)};
}

bool LobbyParty::hasBookReward(const PlayerInfo& unit) {
    return unit.get(UnitStat::EverObtained) == 1 && unit.get(UnitStat::SeenInBook) != 1;
}

void LobbyParty::doButtonUnitBookReward(PlayerInfo& unit, bool doubled) {
    if (unit.get(UnitStat::SeenInBook) == 1)
        return;
    const BookReward reward = bookRewardOf(unit);
    // The mark is set before the reward is given. If the plain reward was collected before the
    // advert callback arrives, the check above makes the second payment do nothing.
    unit.set(UnitStat::SeenInBook, 1);
    lobbyRoot().giveReward(RewardPopup::Buy, reward.item, doubled ? 2 * reward.amount : reward.amount,
                           uiText(str::player::summonRewards));
    userData().saveUnitData();
    userData().save();
}

void LobbyParty::doButtonUnitBookRewardAD(PlayerInfo& unit) {
    // The advert ends at some later time, so the callback holds the unit weakly and pays nothing
    // if it no longer exists.
    const auto reward = [rewarded = WeakPtr<PlayerInfo>(&unit)] {
        if (rewarded)
            doButtonUnitBookReward(*rewarded, true);
    };
    lobbyRoot().showAD(reward, "NEWUNIT_GETREWARD_X2");
}
