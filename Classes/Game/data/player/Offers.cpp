/*
 * Prepares what the player can be offered or wear: costumes and flying bonuses are read from their
 * tables, and the units of the character shop are drawn at random. The worn costume is turned into
 * the main hero's look, which needs the costume list to be filled first. Drawing a shop offer is
 * separate from stamping its time, so that loading can replace a bad offer without restarting the
 * wait.
 */
#include "Game/data/GameTables.h"
#include "Game/data/Ratio.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/units/PlayerInfo.h"
#include "content/tables/fly_bonus.h"
#include "content/tables/hero.h"
#include "content/tables/hero_costume.h"
#include "content/tables/unit.h"
#include "engine/core/Containers.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/core/VXUtil.h"

#include <algorithm>

namespace {

// An item's name and its amount in any language, so that the flying bonus writes its text without allocating.
constexpr std::size_t flyBonusTextKept = 96;

// The bonus is stored as a ratio, so it is divided down to percent before it takes the place of
// "[num]" in the text.
std::string describeCostume(int textNumber, int bonus) {
    constexpr int largestPlainNumber = 99'999;
    const std::string percent = VXUtil::addComma(bonus / ratioPerPercent, true, largestPlainNumber);
    return VXUtil::replaceString(tables().m_labDescs.getString(textNumber), "[num]", percent);
}

// An empty except gives every unit of the rarity.
std::vector<int> unitsOfRarity(int rarity, std::span<const int> except) {
    const VXExcel& units = tables().m_unit;
    std::vector<int> ids;
    for (int row = 0; row < units.m_rows; ++row) {
        const int id = units.getInt(row, table::unit::id);
        if (units.getInt(row, table::unit::rarity) == rarity && std::ranges::count(except, id) == 0)
            ids.push_back(id);
    }
    return ids;
}

// Different units, and none of the last offer while there are enough others.
void redraw(std::span<int> offer, int rarity) {
    // The current offer is passed as the exception, so this must happen before it is cleared. With
    // three places and five units of the rarity, only two are not on offer; that is too few, so
    // all five become candidates and some may return.
    std::vector<int> candidates = unitsOfRarity(rarity, offer);
    if (candidates.size() < offer.size())
        candidates = unitsOfRarity(rarity, {});
    // Places left over when there are too few units stay 0.
    std::ranges::fill(offer, 0);
    for (int& id : offer.first(std::min(offer.size(), candidates.size()))) {
        const auto drawn =
            candidates.begin() + VXRandomUtility::getRandomIntValue(0, static_cast<int>(candidates.size()) - 1);
        id = *drawn;
        // Removing the drawn unit prevents a repeat within the offer. The loop runs no more often
        // than there are candidates, so a draw never meets an empty list.
        candidates.erase(drawn);
    }
}

} // namespace

ChapterInfo* UserDataManagerBase::getNowChapter() {
    // The position is limited here as well, so the pointer is valid even if the slot was changed
    // after loading.
    return &m_chapters[std::clamp(getInt(UserStat::Chapter), 0, chapterCount - 1)];
}

void UserDataManagerBase::initCostume() {
    namespace column = table::heroCostume;
    const VXExcel costumes("hero_costume");
    // Emptied first, so a second call does not list the costumes twice.
    m_costumes.clear();
    for (int index = 0; index < costumes.m_rows; ++index) {
        const DataRow row(costumes, index);
        // Numbers start at 1, which leaves 0 for wearing none; costume subtracts the 1 again.
        m_costumes.push_back({.number = index + 1,
                              .boughtHours = row[column::boughtHours],
                              .adHours = row[column::adHours],
                              .jewelPrice = row[column::jewelPrice],
                              .look = row[column::look],
                              .bonus = row[column::bonus],
                              .name = tables().m_labNames.getString(row[column::textNumber]),
                              .description = describeCostume(row[column::textNumber], row[column::bonus])});
    }
}

const CostumeInfo* UserDataManagerBase::costume(Costume which) const {
    return which > Costume::None ? elementAt(m_costumes, static_cast<int>(which) - 1) : nullptr;
}

void UserDataManagerBase::setHeroCostume() {
    if (PlayerInfo* hero = mainHero()) {
        const CostumeInfo* worn = costume(wornCostume());
        // Without a costume the hero goes back to the look in the hero table, so this also serves
        // for taking one off.
        hero->set(UnitStat::Look, worn ? worn->look : tables().getData(hero->id(), table::hero::look));
    }
}

void UserDataManagerBase::initFlyBonus() {
    namespace column = table::flyBonus;
    const VXExcel offers("fly_bonus");
    m_flyBonuses = {};
    for (int index = 0; index < offers.m_rows; ++index) {
        const DataRow row(offers, index);
        m_flyBonuses.offers.push_back({.item = row[column::item],
                                       .minimum = row[column::minimum],
                                       .maximum = row[column::maximum],
                                       .weight = row[column::weight]});
        // Text beyond this reserved length would make the string allocate again.
        m_flyBonuses.offers.back().message.reserve(flyBonusTextKept);
    }
}

void UserDataManagerBase::setRndCharacterShop() {
    // Leaves the CharacterShop stamp alone; doRegenCharacterShop is the one that also sets it.
    redraw(m_shopOffer.ordinary, rarity::rare);
    redraw(m_shopOffer.special, rarity::epic);
}

void UserDataManagerBase::doRegenCharacterShop() {
    stamp(Stamp::CharacterShop) = app::FTGetNow();
    setRndCharacterShop();
}
