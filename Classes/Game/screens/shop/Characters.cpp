/*
 * Runs the character tab of the shop: it restocks the offer when its period ends, turns the offer
 * into rows, draws them and sells the units. The time stamp and the offered units live in the user
 * data, and m_characters is only a list built from them, so it has to be loaded again after a
 * restock. A purchase goes from the card through a question to the payment, and then to the summon
 * view. Watching an ad moves the stamp back and so shortens the wait.
 */
#include "Game/screens/LobbyShop.h"

#include "Game/battle/DialogueManager.h"
#include "Game/data/GameTables.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/links/Neighbours.h"
#include "Game/data/units/Roster.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PlacedRow.h"
#include "Game/lobby/PopupManager.h"
#include "content/art/tarn_shop/shelves.h"
#include "content/strings/shop.h"
#include "content/tables/character_shop.h"
#include "engine/core/VXUtil.h"

namespace {

namespace shelf = art::tarnShop::shelf;
using Kind = CharacterShopInfo::Kind;

// Any currency other than cells is paid from the serum wallet.
Wallet walletFor(const CharacterShopInfo& offer) {
    return offer.price.currency == item::cell ? Wallet::Cell : Wallet::Serum;
}

// Zero or less means that the period is over; restockIfDue turns the negative part into seconds
// late.
std::int64_t secondsUntilRestock() {
    return userData().getRemainTime(Stamp::CharacterShop);
}

// The next period counts from that many seconds ago.
void restock(std::int64_t secondsLate) {
    UserDataManager& user = userData();
    // The stamp is shifted after this call, so the shift applies to whatever stamp the call
    // leaves, and the save comes after both.
    user.doRegenCharacterShop();
    _FILETIME& stamp = user.stamp(Stamp::CharacterShop);
    stamp = gametime::plus(stamp, -std::chrono::seconds(secondsLate));
    user.save();
    neighbour::online().saveToCloudIfSignedIn();
}

} // namespace

// However many periods were missed, the shelves are restocked once and only the remainder is
// carried over. With a period of 3600 and 8000 seconds late, 8000 % 3600 = 800 seconds are passed
// on. A period of zero would make the remainder undefined, so the lateness is then used as it is.
void LobbyShop::restockIfDue() {
    const std::int64_t late = -secondsUntilRestock();
    const int period = tables().m_characterShopInterval;
    if (late >= 0)
        restock(period > 0 ? late % period : late);
}

void LobbyShop::loadCharacterShopInfo() {
    namespace column = table::characterShop;
    const VXExcel shelves(column::name);
    // The header is added even when no unit follows it. Units are skipped when the table has no
    // row for the shelf or the user data does not know the id.
    const auto addShelf = [&](Kind header, int kind, std::span<const int> units) {
        m_characters.emplace_back(header);
        const DataRow terms(shelves, shelves.findRow(column::shelf, kind));
        for (const int id : units) {
            if (terms && userData().findUnit(id))
                m_characters.emplace_back(terms, id);
        }
    };
    m_characters.clear();
    addShelf(Kind::LegendHeader, column::shelfIs::legendary, userData().m_shopOffer.special);
    addShelf(Kind::EliteHeader, column::shelfIs::rare, userData().m_shopOffer.ordinary);
    m_charactersStale = false;
}

void LobbyShop::drawCharacterShop(bool active) {
    // After init the rows may belong to an earlier offer, and they stay hidden until
    // loadCharacterShopInfo has run.
    if (m_charactersStale)
        return;
    const std::int64_t secondsLeft = secondsUntilRestock();
    m_list.draw(active, [&](int row, float y) {
        // Loading the characters again after an ad does not lay out the list, so the list can
        // still ask for a row that is gone.
        if (row >= std::ssize(m_characters))
            return;
        const CharacterShopInfo& entry = m_characters[row];
        const rt::Vec2 point{m_graphics->m_centerX, y};
        const PlacedRow header(m_shopAni, shelf::row, point);
        switch (entry.kind) {
        case Kind::EliteHeader: header.draw(shelf::eliteHeader); break;
        case Kind::LegendHeader: drawRestockHeader(header, secondsLeft, active); break;
        default: drawOneCharacterShopInfo(point, entry, active); break;
        }
    });
    if (secondsLeft < 1) {
        // setState ignores the view it is already in, so the view is cleared first to make it
        // restock, load and lay out again. This waits until the list is drawn, because loading
        // replaces the entries that the rows refer to.
        m_state = ShopView::None;
        setState(ShopView::Characters);
    }
}

void LobbyShop::drawRestockHeader(const PlacedRow& header, std::int64_t secondsLeft, bool active) {
    header.draw(shelf::legendHeader);
    header.setText(shelf::restock, shelf::restockTime, VXUtil::getRemainTime(secondsLeft));
    header.draw(shelf::restock);
    header.setText(shelf::adButton, shelf::adButtonHours,
                   uiText(str::shop::hoursOff, std::to_string(userData().m_shopHoursPerAd)));
    header.drawButton(shelf::adButton, [] { doButtonReduceResetTimeAD(); }, {.touchable = active, .scroll = &m_list});
    lobbyRoot().drawADLoading(header.pointOf(shelf::adButton, shelf::adButtonWait));
}

void LobbyShop::drawOneCharacterShopInfo(rt::Vec2 point, const CharacterShopInfo& offer, bool active) {
    const PlacedRow card(m_shopAni, shelf::row, point);
    const bool isElite = offer.kind == Kind::Elite;
    const int tile = (isElite ? rarity::rare : rarity::epic) + 1;
    card.draw(isElite ? shelf::elite : shelf::legend);
    LobbyManager::drawSmallFace(card.pointOf(shelf::unit, shelf::unitFace), offer.unitId, 1, true, tile);
    card.setText(shelf::unit, shelf::unitTitle, offer.name);
    card.setText(shelf::unit, shelf::unitPower, offer.powerText);
    card.setText(shelf::unit, shelf::unitRarity, LobbyManager::getGradeTitle(offer.rarity));
    // Exactly one of the two stone icons is visible.
    card.setVisible(shelf::unit, shelf::unitUnitStone, offer.usesUnitStones);
    card.setVisible(shelf::unit, shelf::unitZombieStone, !offer.usesUnitStones);
    card.draw(shelf::unit);

    const Wallet wallet = walletFor(offer);
    const int button = wallet == Wallet::Cell ? shelf::cellButton : shelf::serumButton;
    // The cell button's object number is used for both buttons, so the serum button must keep its
    // price under the same number.
    card.setText(button, shelf::cellButtonPrice, std::to_string(offer.price.amount));
    if (!userData().canAfford(wallet, offer.price.amount)) {
        card.drawGrey(button);
        return;
    }
    // The action keeps the id and looks the offer up again, because m_characters may have been
    // rebuilt by the time it runs. If the unit is no longer offered, nothing happens.
    const auto ask = [this, id = offer.unitId] {
        if (const auto found = std::ranges::find(m_characters, id, &CharacterShopInfo::unitId);
            found != m_characters.end())
            doButtonBuyCharacterPopup(*found);
    };
    card.drawButton(button, ask, {.touchable = active, .scroll = &m_list});
}

void LobbyShop::doButtonReduceResetTimeAD() {
    // The shop may have been replaced by the time the ad ends.
    const auto reward = [] {
        if (LobbyShop* shop = lobbyRoot().m_lobbyShop.get())
            shop->doReduceCharacterResetTime();
    };
    lobbyRoot().showAD(reward, "CHARACTER_SHOP_REDUCE_TIME");
}

void LobbyShop::doReduceCharacterResetTime() {
    _FILETIME& stamp = userData().stamp(Stamp::CharacterShop);
    // Moving the start of the period back by some hours takes the same hours off the wait.
    stamp = gametime::plus(stamp, -std::chrono::hours(userData().m_shopHoursPerAd));
    // Time taken off beyond the end of the period is not carried over: with 1 hour left and 3
    // hours off, the other 2 are dropped.
    if (secondsUntilRestock() <= 0)
        restock(0);
    loadCharacterShopInfo();
}

void LobbyShop::doButtonBuyCharacterPopup(const CharacterShopInfo& offer) {
    PopupManager& popup = *PopupManager::Instance();
    // The popup holds its own copy of the offer, which stays valid if the rows are rebuilt while
    // the question is open.
    if (checkAvailabilityGoods(offer.price.currency, offer.price.amount, false))
        popup.ask(fillConversion(uiText(str::shop::hire), offer.name), [this, offer] { doButtonBuyCharacter(offer); });
    else
        popup.tell(uiText(str::shop::tooDear));
}

void LobbyShop::doButtonBuyCharacter(const CharacterShopInfo& offer) {
    UserDataManager& user = userData();
    const Wallet wallet = walletFor(offer);
    PlayerInfo* unit = user.findUnit(offer.unitId);
    // The unit is looked up before paying, so an unknown id costs nothing. If the payment fails,
    // no copy is given.
    if (!unit || !user.pay(wallet, offer.price.amount))
        return;
    OnlineLink& online = neighbour::online();
    online.logEvent("SHOP_CHARACTER", {{"PRODUCT", wallet == Wallet::Cell ? "CELL" : "SERUM"}});
    unit->addCopy();
    user.save();
    // The canvas gets its unit before the view changes, since drawMain draws the summon as soon as
    // the state is Summon.
    lobbyRoot().setSummonCanvas(unit);
    setState(ShopView::Summon);
    user.saveUnitData();
    // The cloud save follows both save calls, so it comes after the new copy and the payment are
    // stored; during the tutorial it is skipped.
    if (!dialogueManager().m_tutorialOn)
        online.saveToCloudIfSignedIn();
    roster::logObtained("SHOP_CHARACTER", unit->id());
}
