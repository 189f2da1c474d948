/*
 * Chooses the squad and spends on it: fillSquad() sets the deck, buyLevels() evens out the levels,
 * and improveUnits() buys enchants, evolutions and skills. Decisions come from the user data and
 * are read again after each purchase, while the changes themselves are made by taps on the cards.
 * rowOf() links the two by turning a unit into its row in the player list, so that list must match
 * the cards on the screen.
 */
#include "tools/drive/Autoplay.h"

#include "Game/data/UserDataManager.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/units/Roster.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/screens/LobbyParty.h"
#include "content/art/menu_unit/bars.h"
#include "content/art/menu_unit/cards.h"
#include "content/art/menu_unit/unit_panel.h"
#include "tools/drive/Session.h"

#include <algorithm>

namespace drive {

namespace {

namespace ui = art::menuUnit;
namespace card = ui::unitCard;
namespace panel = ui::unitPanel;

constexpr Look gradeButton{card::row, card::tier};

NormalBattleInfo& deck() {
    return *userData().m_normalBattle;
}

// Units are compared by address, so the argument must be the user data's own object, not a copy. A
// unit that is not in the list gives -1.
int rowOf(const PlayerInfo& unit) {
    for (int row = 0; row < userData().m_playerList.count; ++row) {
        if (userData().getPlayerInList(row) == &unit)
            return row;
    }
    return -1;
}

const VXInteger& levelPrice(const PlayerInfo& unit) {
    return unit.get(UnitStat::LevelUpPrice);
}

// Rarity and grade count before power, since levels can be caught up on.
std::vector<PlayerInfo*> bestUnits() {
    std::vector<PlayerInfo*> units;
    for (const auto& unit : userData().m_units) {
        // Leaves out units of lab rarity or below, units not owned, and those for which the roster
        // names a borrower.
        if (unit->rarity() > rarity::lab && unit->isHave() && !roster::borrowerOf(*unit))
            units.push_back(unit.get());
    }
    std::ranges::stable_sort(units, std::greater(), [](const PlayerInfo* unit) {
        // Rarity 3 with grade 1 and rarity 2 with grade 2 both make 4, so the higher level decides
        // between them.
        return std::pair(unit->rarity() + roster::bestGrade(*unit), unit->level());
    });
    // Only open slots count. The minimum matters, since resizing to more than there are would
    // append null pointers: four units for seven slots stay four.
    const auto slots = std::count(deck().m_slotOpen.begin(), deck().m_slotOpen.begin() + deck().m_slotSize, true);
    units.resize(std::min<std::size_t>(units.size(), slots));
    return units;
}

std::optional<int> gradeToEvolve(const PlayerInfo& unit) {
    // Stops one short of the last grade, which has none above it to evolve into. The lowest grade
    // that can evolve wins.
    for (int grade = 0; grade + 1 < gradeCount; ++grade) {
        if (unit.canEvolution(userData(), grade))
            return grade;
    }
    return std::nullopt;
}

bool canImproveSkill(const PlayerInfo& unit) {
    // Skills of grades above the unit's best are not considered.
    for (int grade = 0; grade <= roster::bestGrade(unit); ++grade) {
        if (const SkillInfo& skill = unit.m_skill[PlayerInfo::skillOfGrade[grade]];
            skill.exists() && skill.canLevelup(userData()))
            return true;
    }
    return false;
}

} // namespace

std::vector<PlayerInfo*> Autoplay::squad() {
    std::vector<PlayerInfo*> units;
    for (int slot = 0; slot < deck().m_slotSize; ++slot) {
        // Empty slots are skipped, so the result may be shorter than the deck, and its indices are
        // not slot numbers.
        if (PlayerInfo* unit = userData().unitAt(deck().m_slotIndex[slot]))
            units.push_back(unit);
    }
    return units;
}

PlayerInfo* Autoplay::cheapestToLevel(const PlayerInfo* except) {
    PlayerInfo* cheapest = nullptr;
    for (PlayerInfo* unit : squad()) {
        // On equal prices the earlier slot is kept. Null comes back when no unit is left, as with
        // a squad of one that is itself the exception.
        if (unit != except && (!cheapest || levelPrice(*unit) < levelPrice(*cheapest)))
            cheapest = unit;
    }
    return cheapest;
}

// A tap on a unit's best grade puts it in, or takes it out again.
void Autoplay::fillSquad() {
    const std::vector<PlayerInfo*> wanted = bestUnits();
    // A unit that is in the deck at a lower grade than its best counts as missing too.
    const auto isMissing = [](const PlayerInfo* unit) { return deck().isInSlot(unit) != roster::bestGrade(*unit); };
    if (std::ranges::none_of(wanted, isMissing) || !m_hands.tap({ui::bars::row, ui::bars::slot}))
        return;
    m_hands.letSettle();
    if (lobbyMain().menu() != LobbyMenu::DeckChange)
        return;
    // Unwanted units go out first, so that their slots are free for the new ones. squad() returns
    // a list of its own, which the taps do not alter while it is walked.
    for (const PlayerInfo* unit : squad()) {
        if (std::ranges::find(wanted, unit) == wanted.end())
            m_hands.tapInRow(gradeButton, rowOf(*unit));
    }
    for (const PlayerInfo* unit : wanted) {
        if (isMissing(unit))
            m_hands.tapInRow(gradeButton, rowOf(*unit));
    }
}

// The cheapest level first, and a few more while the finger is there.
void Autoplay::buyLevels() {
    constexpr float overshoot = 1.3f;
    const auto canBuy = [] { return cheapestToLevel() && cheapestToLevel()->canLevelup(userData()); };
    if (!canBuy() || !enter(LobbyMenu::Party))
        return;
    // At most one hold for each slot, with the cheapest unit chosen afresh each time.
    for (int holds = 0; holds < deck().m_slotSize && canBuy(); ++holds) {
        const PlayerInfo& unit = *cheapestToLevel();
        // The runner-up sets the limit of the hold: if its level costs 1000, buying goes on until
        // this unit's costs more than 1300. A squad of one has no runner-up and stops only when it
        // cannot be levelled.
        const PlayerInfo* next = cheapestToLevel(&unit);
        const auto button = m_hands.reach({card::row, card::levelUpButton}, rowOf(unit));
        if (!button)
            return;
        m_hands.holdUntil(*button, [&] {
            return !unit.canLevelup(userData()) || (next && levelPrice(unit) > levelPrice(*next) * overshoot);
        });
        notePurchase();
    }
}

void Autoplay::improveUnits() {
    const auto canImprove = [](const PlayerInfo* unit) {
        return unit->canEnchant(userData()) || gradeToEvolve(*unit) || canImproveSkill(*unit);
    };
    std::vector<PlayerInfo*> units = squad();
    if (std::ranges::none_of(units, canImprove) || !enter(LobbyMenu::Party))
        return;
    // The least enchanted come first, so they have first call on shared materials.
    std::ranges::stable_sort(units, {}, [](const PlayerInfo* unit) { return unit->getInt(UnitStat::Enchant); });
    for (PlayerInfo* unit : units) {
        if (canImprove(unit) && m_hands.tapInRow({card::row, card::enchant}, rowOf(*unit)))
            improve(*unit);
        // Checked even after a missed tap: going back is right only if the list is not already
        // showing.
        if (lobbyRoot().m_lobbyParty->view() != PartyView::List)
            m_hands.back();
    }
}

// Only a few enchants at a time, so that the others get their share.
void Autoplay::improve(PlayerInfo& unit) {
    constexpr int enchantsAtOnce = 4;
    const Look enchant{panel::row,
                       roster::usesUnitStones(unit) ? panel::unitEnchantButton : panel::zombieEnchantButton};
    // What the user can afford is asked again before each enchant, and a missed tap ends the loop
    // as well.
    for (int count = 0; count < enchantsAtOnce && unit.canEnchant(userData()) && m_hands.tap(enchant); ++count)
        notePurchase();
    evolve(unit);
    if (const auto button = canImproveSkill(unit) ? m_hands.seek({panel::row, panel::skillButton}) : std::nullopt) {
        m_hands.tapAt(*button);
        notePurchase();
    }
}

void Autoplay::evolve(PlayerInfo& unit) {
    constexpr double effectSeconds = 10;
    const auto grade = gradeToEvolve(unit);
    if (!grade || !m_hands.seek(gradeButton))
        return;
    const auto grades = Hands::find(gradeButton);
    // The grade is used as an index into the buttons found, so a full set is needed; with one
    // missing, the index could point to another grade.
    if (std::ssize(grades) != gradeCount)
        return;
    m_hands.tapAt(grades[*grade]);
    if (!m_hands.tap({panel::row, panel::evolveButton}))
        return;
    m_hands.letSettle();
    if (m_hands.tap({ui::unitPopups::row, ui::unitPopups::evolveButton}))
        notePurchase();
    // Waits out the evolution effect, for ten seconds at most, before leaving the view.
    m_session.waitUntil([] { return lobbyRoot().m_lobbyParty->view() != PartyView::EvolutionEffect; }, effectSeconds);
    m_hands.back();
}

} // namespace drive
