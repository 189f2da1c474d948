/*
 * Buys research in two lists, production and battle, when isWorthBuying() finds a row that pays.
 * The same test decides whether to enter the screen and whether to buy each further level, so
 * spending stops as soon as prices or the wallet change the answer.
 */
#include "tools/drive/Autoplay.h"

#include "Game/data/DataId.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/units/PlayerInfo.h"
#include "Game/lobby/PopupManager.h"
#include "content/art/menu_unit/cards.h"
#include "content/art/menu_unit/research.h"

#include <algorithm>

namespace drive {

namespace {

namespace card = art::menuUnit::researchCard;
namespace tabs = art::menuUnit::researchTabs;

Look buttonOf(const LabInfo& research) {
    // Button frames follow the order of the currency ids, starting at gold: gold adds 0, and the
    // id two above it adds 2.
    return {card::row, (research.isUnlocked() ? card::levelUp : card::unlock) + research.nextCurrency() - item::gold};
}

} // namespace

// Gold is weighed against the squad's next level; of anything else a share is kept for the other rows.
bool Autoplay::isWorthBuying(const LabInfo& research) {
    constexpr int levelsWorth = 2;
    constexpr int partOfWallet = 5;
    if (!research.canDoLevelup())
        return false;
    // A price of 200 needs 1000 in the wallet.
    if (research.nextCurrency() != item::gold)
        return userData().canAfford(*UserDataManager::walletOf(research.nextCurrency()),
                                    research.nextPrice() * partOfWallet);
    const PlayerInfo* unit = cheapestToLevel();
    // If the cheapest squad level costs 500, research must cost less than 1000. With no squad
    // there is nothing to weigh it against, so it is bought.
    return !unit || research.nextPrice() < unit->get(UnitStat::LevelUpPrice) * levelsWorth;
}

void Autoplay::research() {
    const std::span<const LabInfo> production = userData().m_labResearch;
    // Leaves out the first entry, so row 0 on the battle tab is the second element of the array.
    const auto battle = std::span<const LabInfo>(userData().m_battleResearch).subspan(1);
    if ((std::ranges::none_of(production, isWorthBuying) && std::ranges::none_of(battle, isWorthBuying)) ||
        !enter(LobbyMenu::Research))
        return;
    buyResearch(production);
    if (m_hands.tap({tabs::row, tabs::battle}))
        buyResearch(battle);
}

void Autoplay::buyResearch(std::span<const LabInfo> listed) {
    constexpr int levelsAtOnce = 3;
    for (int row = 0; row < std::ssize(listed); ++row) {
        const LabInfo& research = listed[row];
        // The limit of three levels per row leaves something for the rows below.
        for (int levels = 0; levels < levelsAtOnce && isWorthBuying(research); ++levels) {
            if (!m_hands.tapInRow(buttonOf(research), row))
                break;
            confirm();
            notePurchase();
        }
    }
}

} // namespace drive
