/*
 * Gathers, measures and draws the rows of the three party tabs. setScroll collects what a tab
 * shows and then calls layOutList, which sizes m_list from it; the draw methods run over that
 * layout each frame. The special and normal tabs share userData().m_playerList, so changing
 * between them means filling it again. The book keeps two groups of its own and is laid out as one
 * tall row, inside which it places its units itself.
 */
#include "Game/screens/LobbyParty.h"

#include "Game/data/UserDataManager.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/units/Roster.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/ResearchCard.h"
#include "Game/lobby/UnitCard.h"
#include "Game/screens/UnitLook.h"
#include "content/art/common_ui/icons.h"
#include "content/art/menu_unit/bars.h"
#include "content/art/menu_unit/cards.h"
#include "content/art/menu_unit/party.h"
#include "engine/core/Containers.h"
#include "engine/core/VXUtil.h"

namespace {

namespace book = art::menuUnit::unitBook;
namespace card = art::menuUnit::unitCard;

// The book's lengths are given before scaling; each use multiplies them by m_scale. The margin
// runs from the screen edge to the middle of the outer column, not to its side.
constexpr int bookColumns = 5;
constexpr float bookMargin = 100;
constexpr float bookRowHeight = 200;
constexpr float gapAboveShelf = 150;

// Rounds up, so a partly filled row counts: 10 units take 2 rows, 11 take 3, and none take 0.
int bookRows(std::span<PlayerInfo* const> units) {
    return (static_cast<int>(units.size()) + bookColumns - 1) / bookColumns;
}

// The order matters: drawNormalPlayerList pairs each row with the research at the same index. A
// changed filter would shift the units against their research.
void listNormalUnits() {
    UserDataManager& user = userData();
    user.m_playerList.clear();
    for (const auto& unit : user.m_units) {
        if (unit->kind() == DataKind::Army && unit->rarity() == rarity::lab && unit->id() != army::topLabZombie)
            user.m_playerList.add(unit->m_listIndex);
    }
}

// Splits the army units above lab rarity by whether they use unit stones. The pointers are
// borrowed from m_units, which must keep the units alive while a group is in use.
std::vector<PlayerInfo*> bookGroup(bool withUnitStones) {
    std::vector<PlayerInfo*> group;
    for (const auto& unit : userData().m_units) {
        if (unit->kind() == DataKind::Army && unit->rarity() > rarity::lab &&
            roster::usesUnitStones(*unit) == withUnitStones)
            group.push_back(unit.get());
    }
    // Being stable, the sort leaves units of equal rarity in the order of m_units.
    std::ranges::stable_sort(group, {}, &PlayerInfo::rarity);
    return group;
}

} // namespace

// Contents come first and the layout last, because layOutList counts the rows just collected. It
// also has to run after another view has put its own units into m_playerList.
void LobbyParty::setScroll(PartyTab tab) {
    switch (tab) {
    case PartyTab::Special:
        roster::listByPower([](const PlayerInfo& unit) { return unit.get(UnitStat::Owned) != 0; });
        break;
    case PartyTab::Normal: listNormalUnits(); break;
    case PartyTab::Book:
        m_bookHumans = bookGroup(true);
        m_bookZombies = bookGroup(false);
        break;
    }
    layOutList();
}

// The list fills the space between the deck bar and the footer. On a screen 1920 high with the top
// at 500 and a footer of 200, that leaves 1220.
void LobbyParty::layOutList() {
    namespace bars = art::menuUnit::bars;
    namespace research = art::menuUnit::researchCard;
    const float top = m_graphics->m_lobbyPanelY.y + frameHeight(bars::row, bars::deck);
    const float footer = lobbyMain().footerHeight();
    const auto layOut = [&](int rows, float rowHeight) {
        m_list.layOut(rows, rowHeight, top, m_graphics->m_height - top - footer, footer);
    };
    switch (m_tab) {
    case PartyTab::Special: layOut(userData().m_playerList.count, frameHeight(card::row, card::extent)); break;
    case PartyTab::Normal: layOut(userData().m_playerList.count, frameHeight(research::row, research::back)); break;
    // One row holds the whole book, whose shelves and units differ in height and could not share
    // one row height.
    case PartyTab::Book: layOut(1, bookHeight()); break;
    }
    // No sliding in: the tutorial counts on the first row's buttons from the first frame.
    m_list.shown = m_list.target;
}

// Keeps the list attached to the sliding lobby panel. The position is read before layOutList,
// which moves shown to the target, and is then written to both fields, so the list neither jumps
// nor glides after the panel.
void LobbyParty::followPanel() {
    const float position = m_list.shown + m_graphics->procLobbyUIH();
    layOutList();
    m_list.shown = m_list.target = position;
}

void LobbyParty::drawSpecialPlayerList(bool active) {
    m_list.draw(active, [&](int row, float y) {
        if (PlayerInfo* unit = userData().getPlayerInList(row))
            drawOneSpecialPlayer(*unit, {m_graphics->m_centerX, y}, active);
    });
}

void LobbyParty::drawOneSpecialPlayer(PlayerInfo& unit, rt::Vec2 point, bool active) {
    VXGraphics* g = m_graphics;
    // Enlarges everything drawn for this row while its pop runs; the old size returns at the end
    // of the method.
    const ScopedAniSize popped(g, m_pop.rowSize(unit));
    const ButtonOptions inList{.touchable = active, .scroll = &m_list};
    unitCard::drawBack(unit, point);
    drawEnchantMedal(unit, point);
    unitCard::drawHeading(unit, point);
    drawGrades(unit, point, active);
    g->drawEmptyButton(
        m_menuAni, card::row, card::enchant, point, [this, &unit] { doButtonShowUnitInfo(unit, bestGrade, false); },
        inList);
    // Rarities up to common have no troop strip. For the others the button may still answer with a
    // popup, as doButtonShowTroopInfo demands an evolved unit.
    if (unit.rarity() > rarity::common) {
        unitCard::drawTroop(unit, point);
        g->drawEmptyButton(
            m_menuAni, card::row, card::unitTroop, point,
            [this, &unit] { doButtonShowTroopInfo(unit, bestGrade, false); }, inList);
    }
    drawLevelUpButton(unit, point, active);
}

void LobbyParty::drawEnchantMedal(PlayerInfo& unit, rt::Vec2 point) {
    constexpr float medalRaise = 45;
    VXGraphics* g = m_graphics;
    {
        // The shader covers the tiers frame alone; the medal and the enchant level are drawn after
        // the scope and keep their colours.
        const ScopedShader shader(g, greyUnless(unit.canEnchant(userData())));
        g->drawAniOneFrame(m_menuAni, point, card::row, card::tiers);
    }
    drawMedal(unit, objectPoint(card::row, card::tiers, card::tiersMedal, point), medalRaise);
    g->drawAniOneObjStr(m_menuAni, point, card::row, card::enchant, card::enchantLevel,
                        "+" + VXUtil::addComma(unit.get(UnitStat::Enchant)));
}

void LobbyParty::drawGrades(PlayerInfo& unit, rt::Vec2 point, bool active) {
    VXGraphics* g = m_graphics;
    // isInSlot yields the grade in use, not a yes or no, and is negative for a unit outside the
    // deck. The borrower is looked up just in that case, so a card has a deck mark or a lent mark,
    // not both.
    const int gradeInDeck = userData().m_normalBattle->isInSlot(&unit);
    const PlayerInfo* borrower = gradeInDeck < 0 ? roster::borrowerOf(unit) : nullptr;
    for (int grade = 0; grade < gradeCount; ++grade) {
        const rt::Vec2 place = objectPoint(card::row, card::tiers, card::tiersPlace + grade, point);
        const int copies = roster::copies(unit, grade);
        unitCard::drawCopies(unit, grade, copies, place);
        if (grade == gradeInDeck)
            g->drawAniOneFrame(m_menuAni, place, card::row, card::inDeck);
        else if (borrower && borrower->getInt(UnitStat::LinkedGrade) == grade)
            g->drawAniOneFrame(m_menuAni, place, card::row, card::lent);
        // A grade without copies is still drawn, but gets no touch area and no burst.
        if (copies <= 0)
            continue;
        // A tap has two meanings. While the deck is being changed it puts this grade into a slot,
        // otherwise it opens unit info at this grade. The flag is read at the tap, not when the
        // button is drawn.
        const auto choose = [this, &unit, grade] {
            if (m_changingDeck)
                doButtonAddSlot(unit, grade);
            else
                doButtonShowUnitInfo(unit, grade, false);
        };
        g->drawEmptyButton(m_menuAni, card::row, card::tier, place, choose, {.touchable = active, .scroll = &m_list});
        m_pop.drawBurst(unit, place, grade);
    }
}

// Three cases: a unit at its top level shows a plain mark, an affordable level is a button that
// repeats while held, and one too dear shows its price on a frame that can't be pressed.
void LobbyParty::drawLevelUpButton(PlayerInfo& unit, rt::Vec2 point, bool active) {
    VXGraphics* g = m_graphics;
    const std::string& price = unit.get(UnitStat::LevelUpPrice).displayText();
    if (unit.isMaxLevel()) {
        g->drawAniOneFrame(m_menuAni, point, card::row, card::maxLevel);
    } else if (unit.canLevelup(userData())) {
        g->setObjStr(m_menuAni, card::row, card::levelUpButton, card::levelUpButtonPrice, price);
        g->drawButton(
            m_menuAni, card::row, card::levelUpButton, card::levelUpButton, point,
            [this, &unit] { doButtonLevelup(unit, 1); }, repeating(active, m_list));
    } else {
        g->setObjStr(m_menuAni, card::row, card::levelUpTooDear, card::levelUpTooDearPrice, price);
        g->drawAniOneFrame(m_menuAni, point, card::row, card::levelUpTooDear);
    }
}

void LobbyParty::drawNormalPlayerList(bool active) {
    m_list.draw(active, [&](int row, float y) {
        // Unit and research are matched by row number, and a row that lacks either is skipped.
        PlayerInfo* unit = userData().getPlayerInList(row);
        LabInfo* research = elementAt(userData().m_snorterResearch, row);
        if (unit && research)
            drawOneNormalPlayer(*unit, *research, {m_graphics->m_centerX, y}, active);
    });
}

void LobbyParty::drawOneNormalPlayer(PlayerInfo& unit, LabInfo& research, rt::Vec2 point, bool active) {
    constexpr float faceSize = 1.1f;
    // Pop and burst are looked up by the research and not by the unit, since the research is what
    // levels up here.
    const ScopedAniSize popped(m_graphics, m_pop.rowSize(research));
    // The card is drawn first because it returns the point where the face and the burst belong.
    const rt::Vec2 icon = researchCard::draw(research, point);
    LobbyManager::drawPlayerOnlyIcon(icon, &unit, faceSize, unit.getInt(UnitStat::Stars));
    researchCard::drawButton(
        research, point, [this, &unit, &research] { doButtonSnorterLevelupPopup(unit, research); },
        repeating(active, m_list));
    m_pop.drawBurst(research, icon);
}

// Must leave room for all that drawBookList places. At scale 1, with 7 humans and 5 zombies, the
// rows are 2 and 1, so the height is 200 + 400 + 350 + 200 = 1150. Each part is cut to a whole
// number after scaling.
int LobbyParty::bookHeight() const {
    const auto scaled = [this](float length) { return static_cast<int>(length * m_graphics->m_scale); };
    return scaled(bookRowHeight) + scaled(bookRowHeight * bookRows(m_bookHumans)) +
           scaled(gapAboveShelf + bookRowHeight) + scaled(bookRowHeight * bookRows(m_bookZombies));
}

void LobbyParty::drawBookList(bool active) {
    VXGraphics* g = m_graphics;
    m_list.draw(active, [&](int, float middle) {
        // The list hands over the middle of its single row, and half the height up is the top of
        // the book.
        float y = middle - m_list.itemSize / 2;
        g->drawAniOneFrame(m_menuAni, g->m_centerX, y, book::row, book::humans);
        // drawBookGroup returns the middle of its last row, from which the next shelf is measured.
        // An empty group returns its starting height.
        y = drawBookGroup(m_bookHumans, y + bookRowHeight * g->m_scale, active) + gapAboveShelf * g->m_scale;
        g->drawAniOneFrame(m_menuAni, g->m_centerX, y, book::row, book::zombies);
        drawBookGroup(m_bookZombies, y + bookRowHeight * g->m_scale, active);
    });
}

float LobbyParty::drawBookGroup(std::span<PlayerInfo* const> units, float firstY, bool active) {
    const float margin = bookMargin * m_graphics->m_scale;
    const float rowHeight = bookRowHeight * m_graphics->m_scale;
    // Five columns have four gaps: a width of 1080 with margins of 100 gives steps of 220. Index 7
    // then falls in the second row, third column, at x = 540.
    const float columnWidth = (m_graphics->m_width - 2 * margin) / (bookColumns - 1);
    float y = firstY;
    for (int index = 0; index < std::ssize(units); ++index) {
        // Worked out before the visibility test, so the returned height is right even when the
        // last rows are off screen and not drawn.
        y = firstY + rowHeight * (index / bookColumns);
        if (y + rowHeight / 2 > m_list.view.y && y - rowHeight / 2 < m_graphics->m_height)
            drawOneBookPlayer(*units[index], {margin + columnWidth * (index % bookColumns), y}, active);
    }
    return y;
}

void LobbyParty::drawOneBookPlayer(PlayerInfo& unit, rt::Vec2 point, bool active) {
    namespace tiles = art::commonUi::tiles;
    VXGraphics* g = m_graphics;
    g->setObjStr(m_menuAni, book::row, book::entry, book::entryRarity, rarityText(unit));
    g->drawAniOneFrame(m_menuAni, point, book::row, book::entry);
    {
        // Grey marks a unit never obtained, yet its tile remains touchable and opens the info in
        // book mode.
        const ScopedShader shader(g, greyUnless(unit.get(UnitStat::EverObtained) == 1));
        LobbyManager::drawPlayerOnlyIcon(point, &unit, 1);
    }
    g->drawEmptyButton(g->m_commonUiAni, tiles::row, tiles::plain, point,
                       [this, &unit] { doButtonShowUnitInfo(unit, 0, true); },
                       {.touchable = active, .scroll = &m_list, .notice = hasBookReward(unit)});
}
