/*
 * Checks and pays a list of prices. Each check first refreshes the amounts held and their display
 * texts, so the answer and what the player sees agree. canUpgrade() adds a message on failure, and
 * doUpgrade() takes the payment.
 */
#include "Game/data/units/UpgradeItems.h"

#include "Game/data/DataId.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/links/Neighbours.h"
#include "content/strings/player.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Only gold and jewels are looked up and paid here.
std::optional<Wallet> payingWallet(int id) {
    // For other items the result is empty: their held amount stays as the caller set it, and
    // doUpgrade() does not deduct them.
    return id == item::gold || id == item::jewel ? UserDataManagerBase::walletOf(id) : std::nullopt;
}

} // namespace

void UpgradeItem::setAmountInfo(const UserDataManagerBase& user) {
    // The held amount is updated before the text, which shows it and takes its colour from the
    // shortage.
    if (const std::optional<Wallet> which = payingWallet(item))
        have = user.wallet(*which).get();
    text = fmt::format("<c{}>{}</c>/{}", isShort() ? "ff2727" : "1975ff", have.str(), need.str());
}

std::span<UpgradeItem> UpgradeItems::inUse() {
    // Limits the count to the array's size, so the span cannot run past its end.
    return std::span(items).first(std::min<std::size_t>(count, items.size()));
}

bool UpgradeItems::checkCanUpgrade(const UserDataManagerBase& user) {
    for (UpgradeItem& price : inUse())
        price.setAmountInfo(user);
    // An empty list counts as not upgradable, although no price is short.
    return count > 0 && std::ranges::none_of(inUse(), &UpgradeItem::isShort);
}

bool UpgradeItems::canUpgrade(UserDataManagerBase& user) {
    if (checkCanUpgrade(user))
        return true;
    const std::span<UpgradeItem> prices = inUse();
    const auto told = std::ranges::find_if(
        prices, [](const UpgradeItem& price) { return price.isShort() || !payingWallet(price.item); });
    // Reached with an empty list, for which there is no shortage to report.
    if (told == prices.end())
        return false;
    switch (told->item) {
    case item::jewel: user.showJewelErrorMsg(); break;
    case item::gold: user.showCoinErrorMsg(); break;
    default: neighbour::lobby().postMessage(uiText(str::player::notEnoughMaterials)); break;
    }
    return false;
}

bool UpgradeItems::doUpgrade(UserDataManagerBase& user) {
    // Every price is checked before the first is paid, so a refusal charges nothing.
    if (!checkCanUpgrade(user))
        return false;
    for (const UpgradeItem& price : inUse()) {
        if (const std::optional<Wallet> which = payingWallet(price.item))
            user.pay(*which, price.need);
    }
    return true;
}
