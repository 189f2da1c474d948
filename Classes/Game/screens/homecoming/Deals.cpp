/*
 * Carries out the deals of the return page: claiming account-level rewards, returning to an
 * earlier stage for loot, and changing costume. A return goes from its button through the area
 * choice to a yes/no question, then through confirmReturn to doReturn, which pays out the stored
 * m_offer and restarts the stage. m_selection carries the kind of return along this path and is
 * also the index of the selected costume. Jewel prices are checked before asking, but pay has the
 * last word.
 */
#include "Game/battle/GameManager.h"
#include "Game/data/GameTables.h"
#include "Game/data/Options.h"
#include "Game/data/RewardInfo.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PopupManager.h"
#include "Game/screens/LobbyReturn.h"
#include "content/strings/deploy.h"
#include "content/strings/homecoming.h"
#include "content/strings/player.h"
#include "content/tables/base_data.h"
#include "content/tables/reward_account_level.h"

void LobbyReturn::checkAccountLevelReward() {
    namespace column = table::rewardAccountLevel;
    UserDataManager& user = userData();
    const VXExcel rows(column::name);
    m_levelReward.reset();
    // The count of rewards taken is also the row of the next one: after 3 claims, row 3 is read.
    // When it reaches m_rows, m_levelReward stays empty.
    if (const int taken = user.getInt(UserStat::AccountRewardsTaken); taken < rows.m_rows) {
        const DataRow row(rows, taken);
        m_levelReward = {.level = row[column::level], .item = row[column::item], .amount = row[column::amount]};
    }
    user.m_notices.accountReward = isLevelRewardDue();
}

// False when no reward is left; reaching the exact level is enough.
bool LobbyReturn::isLevelRewardDue() const {
    return m_levelReward && userData().accountLevel() >= m_levelReward->level;
}

void LobbyReturn::doButtonGetLevelReward() {
    if (!isLevelRewardDue())
        return;
    lobbyRoot().giveReward(RewardPopup::Buy, m_levelReward->item, m_levelReward->amount,
                           uiText(str::player::summonRewards));
    userData().add(UserStat::AccountRewardsTaken, 1);
    // Moves on to the next row, so it must follow giveReward, which still reads the old one. A
    // player several levels ahead can claim again at once.
    checkAccountLevelReward();
    userData().save();
}

// A snapshot: the page shows this offer and doReturn pays the same one.
void LobbyReturn::setReturnReward() {
    m_offer = ReturnOffer::of(userData(), currentWorld());
}

int LobbyReturn::getJewelRetunPrice() {
    constexpr int stagesPerRaise = 100;
    // The stage is divided first, in whole hundreds: stage 250 adds two raises to the base price,
    // and stages below 100 add none.
    return tables().baseData(table::baseData::returnJewels) +
           userData().currentStage() / stagesPerRaise *
               tables().baseData(table::baseData::returnJewelsPerHundredStages);
}

void LobbyReturn::doButtonReturn() {
    doShowSelectArea();
    m_selection = plainReturn;
}

void LobbyReturn::doButtonReturnJewelPopup() {
    const int price = getJewelRetunPrice();
    if (userData().canAfford(Wallet::Jewel, price))
        LobbyManager::doJewelUseYesNoPopup(price, [this] { doButtonReturnJewel(); });
    else
        lobbyRoot().doGoJewelShopPopup();
}

void LobbyReturn::doButtonReturnJewel() {
    // Checked again, because jewels may have been spent while the question was open.
    if (!userData().canAfford(Wallet::Jewel, getJewelRetunPrice()))
        return;
    doShowSelectArea();
    m_selection = jewelReturn;
}

void LobbyReturn::doShowSelectArea() {
    // World 0 alone lets the player choose a road. Elsewhere no pop-up is shown, and
    // drawSelectArea goes straight on to the question.
    if (currentWorld() == 0)
        showPopup(0, false);
    setState(ReturnView::AreaChoice);
}

void LobbyReturn::doButtonSelectArea(ReturnArea area) {
    m_area = area;
    PopupManager& popup = *PopupManager::Instance();
    const std::string& question = uiText(str::homecoming::question);
    if (m_selection == plainReturn) {
        popup.ask(question, [this] { doButtonReturnOk(); });
    } else {
        popup.setPopup(PopupType::JewelCount, PopupButtons::YesNo, question);
        // The price is worked out anew here and again in doButtonReturnJewelOk, so neither relies
        // on a stored amount.
        popup.m_number = getJewelRetunPrice();
        popup.setButtonAction0([this] { doButtonReturnJewelOk(); });
    }
    popup.m_title = uiText(str::homecoming::title);
}

void LobbyReturn::doButtonReturnJewelOk() {
    // The return goes ahead only if the jewels were really taken.
    if (userData().pay(Wallet::Jewel, getJewelRetunPrice()))
        confirmReturn(true);
}

void LobbyReturn::confirmReturn(bool doubled) {
    userData().updateDailyQuest(eDailyQuestType::Return, 1);
    userData().updateGuideQuest(eGuideQuestType::Return, 1);
    doButtonClose();
    doReturn(doubled);
}

void LobbyReturn::doReturn(bool doubled) {
    UserDataManager& user = userData();
    const int restart = m_offer.restartStage(user);
    user.set(UserStat::ReturnArea, m_area);
    // Becomes the measure for the next offer, whose percentage compares new progress with this
    // value.
    user.set(UserStat::ReturnProgress, m_offer.progress);
    user.set(UserStat::Chapter, chapterOf(restart));
    user.set(UserStat::Stage, stageOf(restart));
    // Raises the jumps to the limit but does not lower them: 3 with a limit of 5 becomes 5, while
    // 7 stays 7.
    user.set(UserStat::StageJumps, std::max(user.getInt(UserStat::StageJumps), user.getInt(UserStat::StageJumpLimit)));
    // Starts the wait during which drawReturnButtons greys out both return buttons.
    user.stamp(Stamp::Return) = app::FTGetNow();
    user.getNowChapter()->currentStage = static_cast<std::int16_t>(stageOf(restart));

    LobbyManager& root = lobbyRoot();
    root.resetSpecialReward();
    // The jewel return doubles the amounts by the same factor as an ad.
    for (const ReturnOffer::Reward& reward : m_offer.rewards)
        root.addSpecialReward(reward.item, reward.amount * (doubled ? doubledByAd : 1));
    root.setSpecialRewardCanvas(uiText(str::homecoming::rewards));
    user.save();

    GameManager::Instance()->startCurrentStage();
    root.hideBottomAD();
    lobbyMain().doButtonHideMissionFailPopup();
}

// Refers to the element inside m_costumes, not a copy; drawWardrobe relies on this when it
// compares addresses. m_selection must be a valid index.
const CostumeInfo& LobbyReturn::selectedCostume() const {
    return userData().m_costumes[m_selection];
}

// The required levels must stand in consecutive entries of the base data: index 2 reads
// costumeLevel + 2.
int LobbyReturn::levelForCostume(int index) {
    return tables().baseData(table::baseData::costumeLevel + index);
}

void LobbyReturn::doButtonChangeCostume(bool byAd) {
    const int level = levelForCostume(m_selection);
    const int price = selectedCostume().jewelPrice;
    // The level is tested before either way of paying. With too few jewels the method ends without
    // a message.
    if (userData().accountLevel() < level)
        PopupManager::Instance()->tell(uiText(str::deploy::needsLevel, std::to_string(level)));
    else if (byAd)
        lobbyRoot().showAD([this] { doAdChangeCostume(); }, "RETURN_COSTUME");
    else if (userData().canAfford(Wallet::Jewel, price))
        LobbyManager::doJewelUseYesNoPopup(price, [this] { doChangeCostume(); });
}

void LobbyReturn::doChangeCostume() {
    if (userData().pay(Wallet::Jewel, selectedCostume().jewelPrice))
        wearSelectedCostume(false);
}

void LobbyReturn::doAdChangeCostume() {
    UserDataManager& user = userData();
    const CostumeInfo* worn = user.costume(user.wornCostume());
    // No worn costume counts as not having full time. With adHours of 2, at least 7200 seconds
    // must remain.
    const bool hasFullTime = worn && user.getRemainTime(Stamp::CostumeStart) >= worn->adHours * app::secondsPerHour;
    // The count is skipped only when ads are removed and the worn costume still has its full time,
    // so repeating a free change adds nothing.
    if (user.get(UserStat::AdsRemoved) == 0 || !hasFullTime)
        user.m_zombieLab->addFeverCount();
    wearSelectedCostume(true);
}

void LobbyReturn::wearSelectedCostume(bool fromAd) const {
    UserDataManager& user = userData();
    user.stamp(Stamp::CostumeStart) = app::FTGetNow();
    // Stored as index plus one, which leaves 0 for wearing none.
    user.set(UserStat::Costume, m_selection + 1);
    user.set(UserStat::CostumeFromAd, fromAd ? 1 : 0);
    // Takes no argument, so the costume has to be stored before this call.
    user.setHeroCostume();
    user.save();
}
