/*
 * Grants items and takes payments. addItem sorts an id by its kind and sends it on to a wallet,
 * the lab's store, the recruit points, the army or a base; other kinds are ignored. Payments and
 * wallet grants meet in addTo, which refuses to take more than the wallet holds.
 */
#include "Game/data/GameTables.h"
#include "Game/data/RecruitInfo.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/data/units/PlayerInfo.h"
#include "content/strings/player.h"
#include "content/tables/zombielab.h"
#include "runtime/Services.h"
#include "runtime/scene/FrameLoop.h"

namespace {

// Ids that are plain balances. Stored zombies and recruit points are absent because addCurrency
// passes them to their own owners.
constexpr std::pair<int, Wallet> walletItems[] = {
    {item::gold, Wallet::Gold},
    {item::jewel, Wallet::Jewel},
    {item::sapphire, Wallet::Sapphire},
    {item::unitStone, Wallet::UnitStone},
    {item::zombieStone, Wallet::ZombieStone},
    {item::soulStone, Wallet::SoulStone},
    {item::cell, Wallet::Cell},
    {item::serum, Wallet::Serum},
    {item::honorCoin, Wallet::HonorCoin},
    {item::skillStone, Wallet::SkillStone},
    {item::goldenKey, Wallet::GoldenKey},
};

} // namespace

std::optional<Wallet> UserDataManagerBase::walletOf(int itemId) {
    for (const auto& [id, which] : walletItems) {
        if (id == itemId)
            return which;
    }
    return std::nullopt;
}

bool UserDataManagerBase::canAfford(Wallet which, const VXInteger& price) const {
    // A balance equal to the price is enough.
    return wallet(which).get() >= price;
}

bool UserDataManagerBase::pay(Wallet which, const VXInteger& price) {
    // Paying is adding a negative amount. A price of 50 against a balance of 30 is refused and
    // leaves the 30 untouched.
    return addTo(which, -price);
}

bool UserDataManagerBase::addTo(Wallet which, const VXInteger& amount) {
    // Only withdrawals are tested; a positive amount goes straight in.
    if (amount < 0 && !canAfford(which, -amount))
        return false;
    wallet(which).add(amount);
    // Jewels are bought with money, so what they paid for goes to the disk with this frame, not with the next batch.
    if (which == Wallet::Jewel && amount < 0)
        rt::frameLoop().saveSoon();
    return true;
}

bool UserDataManagerBase::addGold(const VXInteger& amount, bool showPopup) {
    const bool added = addTo(Wallet::Gold, amount);
    if (!added && showPopup)
        showCoinErrorMsg();
    return added;
}

bool UserDataManagerBase::addJewel(const VXInteger& amount, bool showPopup) {
    const bool added = addTo(Wallet::Jewel, amount);
    if (!added && showPopup)
        showJewelErrorMsg();
    return added;
}

void UserDataManagerBase::showCoinErrorMsg() {
    // The action runs later, after a yes, so this object must outlive the popup.
    neighbour::lobby().askYesNo(uiText(str::player::notEnoughGold), [this] { doButtonGoGoldShop(); });
}

void UserDataManagerBase::showJewelErrorMsg() {
    neighbour::lobby().askYesNo(uiText(str::player::notEnoughJewels), [this] { doButtonGoJewelShop(); });
}

void UserDataManagerBase::addItem(int id, const VXInteger& amount) {
    switch (dataKindOf(id)) {
    case DataKind::Currency: addCurrency(id, amount); break;
    case DataKind::Army: addArmyUnit(id, amount.get()); break;
    case DataKind::Base:
        // Owning a base is a flag: the amount is ignored, and a second grant changes nothing.
        if (PlayerInfo* base = findUnit(id))
            base->set(UnitStat::Owned, 1);
        break;
    default: break;
    }
}

void UserDataManagerBase::addCurrency(int id, const VXInteger& amount) {
    if (const std::optional<Wallet> which = walletOf(id)) {
        addTo(*which, amount);
    } else if (id == item::storedZombie) {
        m_zombieLab->add(LabStat::Stored, amount);
    } else if (id == item::recruitPoint) {
        m_recruit->add(RecruitStat::Points, amount);
        // Follows the change of points, so that the new schedule can reckon with the new total.
        m_recruit->rescheduleNotification();
    }
}

// Lab zombies walk in through the door, as many as were given; any other unit is one copy whatever the count.
void UserDataManagerBase::addArmyUnit(int id, int count) {
    const VXExcel& levels = tables().m_zombieLab;
    // A row in the lab table is what marks a lab zombie. Without one, the id is looked up among
    // the player's units, and an unknown id grants nothing.
    if (const DataRow row{levels, levels.findRow(table::zombielab::unit, id)}) {
        for (int added = 0; added < count; ++added) {
            // Asked for again on each pass, since the floor answers with the place of the next
            // zombie. Three zombies make three requests.
            const rt::Vec2 point = neighbour::labFloor().getPos(false);
            m_zombieLab->addZombieInDoor(m_zombieLab->addZombie(point, row[table::zombielab::level]));
        }
        // One save covers the whole batch.
        m_zombieLab->save();
    } else if (PlayerInfo* unit = findUnit(id)) {
        unit->addCopy();
        saveUnitData();
    }
}

void UserDataManagerBase::doGiveBookingReward() {
    constexpr int giftJewels = 3000;
    // The flag set below lets the gift through once; later calls end here.
    if (get(UserStat::BookingRewardGiven) != 0)
        return;
    set(UserStat::BookingRewardGiven, 1);
    addJewel(giftJewels);
    save();
    neighbour::lobby().showNotice(uiText(str::player::welcomeGift));
}
