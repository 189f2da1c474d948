/*
 * Runs the two popups that turn spare copies of a unit into something else: evolution merges
 * copies into one of the next grade, disassembly trades them for soul stones. An evolution passes
 * from the button through the EvolutionEffect state to finishEvolution, where the price is paid
 * and the copies change hands. Disassembly works on counters that the screen holds as its own
 * Stat, so the unit keeps its copies until the dismissal is confirmed. Both ways end in
 * promoteInService and then saveCopies, which keeps the deck and the troop links in step with the
 * copies left.
 */
#include "Game/screens/LobbyParty.h"

#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/units/Roster.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PopupFrame.h"
#include "Game/lobby/UnitCard.h"
#include "Game/screens/UnitLook.h"
#include "content/art/common_ui_fx/upgrades.h"
#include "content/art/menu_unit/cards.h"
#include "content/art/menu_unit/unit_panel.h"
#include "content/strings/player.h"

namespace {

namespace card = art::menuUnit::unitCard;
namespace popup = art::menuUnit::unitPopups;

// Relies on each group of counters having one consecutive entry per grade, so that Selected plus 2
// is the chosen count of grade 2.
constexpr int slotOf(DisassemblyStat first, int grade) {
    return static_cast<int>(first) + grade;
}

rt::Vec2 screenCenter(const VXGraphics* g) {
    return {g->m_centerX, g->m_centerY};
}

// Centres the row on the middle point. Four places get offsets of -1.5, -0.5, 0.5 and 1.5 pitches,
// that is -180, -60, 60 and 180 before scaling; the division by 2.0f keeps the half steps that an
// integer division would lose.
rt::Vec2 placeInRow(const VXGraphics* g, rt::Vec2 middle, int index, int count) {
    constexpr float pitch = 120;
    return {middle.x + (index - (count - 1) / 2.0f) * pitch * g->m_scale * g->m_aniState.size, middle.y};
}

// Wherever the unit serves in a lower grade, in the deck or as a troop, it serves in this one from now on.
void promoteInService(PlayerInfo& unit, int grade) {
    // The grade is stored apart from the copies, so a change of copies has to be carried over
    // here. A grade that is already equal or higher stays as it is.
    NormalBattleInfo& deck = *userData().m_normalBattle;
    if (const int slot = deck.getSlotIdx(&unit); slot >= 0 && deck.m_slotVariant[slot] < grade) {
        deck.m_slotVariant[slot] = grade;
        unit.setGrade(grade);
    }
    // The link is kept on the borrowing unit, not on the one lent out, so it is the borrower's
    // stat that rises.
    if (PlayerInfo* borrower = roster::borrowerOf(unit); borrower && borrower->get(UnitStat::LinkedGrade) < grade)
        borrower->set(UnitStat::LinkedGrade, grade);
    // Runs on every call, even if neither the deck nor a borrower needed a higher grade.
    unit.calBaseStat();
}

// An evolution or a dismissal can change deck slots, soul stones and copy counts together, so all
// three saves belong to one step.
void saveCopies() {
    UserDataManager& user = userData();
    user.m_normalBattle->save();
    user.save();
    user.saveUnitData();
}

} // namespace

// Serves both popups. The back button gets the same action and the same active flag, so neither
// way out works while the other is blocked.
void LobbyParty::drawPopupCloseButton(bool active) {
    const auto close = [this] { doButtonHideEvolutionPopup(); };
    m_graphics->drawButton(m_menuAni, popup::row, popup::closeButton, popup::closeButton, screenCenter(m_graphics),
                           close, {.touchable = active});
    m_graphics->setBackButtonAction(close, active);
}

// The state is set directly because setState would also rebuild and lay out the list of the open
// tab.
void LobbyParty::doButtonShowEvolutionPopup() {
    showPopup(0, false);
    m_state = PartyView::EvolutionPopup;
}

// Once the frame reports true the popup is over and unit info takes the screen back. Until then
// the effect runs on top of the window, and its end, not the button press, triggers
// finishEvolution.
void LobbyParty::drawEvolutionPopup() {
    if (drawPopupFrame(*this, [this] { drawEvolutionWindow(); }))
        m_state = PartyView::UnitInfo;
    else if (view() == PartyView::EvolutionEffect &&
             m_graphics->drawAniCenter(m_effectAni, art::commonUiFx::evolution::row, &m_evolutionTicker))
        finishEvolution();
}

void LobbyParty::drawEvolutionWindow() {
    constexpr float resultSize = 1.3f;
    constexpr float materialSize = 0.9f;
    VXGraphics* g = m_graphics;
    PlayerInfo& unit = *m_unit;
    const rt::Vec2 center = screenCenter(g);
    // False while the effect plays, so the popup can be neither closed nor asked for a second
    // evolution before finishEvolution has run.
    const bool active = view() == PartyView::EvolutionPopup;
    g->setObjStr(m_menuAni, popup::row, popup::evolution, popup::evolutionTitle, unit.m_text);
    g->drawAniOneFrame(m_menuAni, center, popup::row, popup::evolution);
    drawPopupCloseButton(active);
    {
        // Grey is a look and no lock: the button stays touchable, and doButtonEvolution tests
        // canEvolution again. The scope ends the shader before the icons are drawn.
        const ScopedShader shader(g, greyUnless(unit.canEvolution(userData(), m_grade)));
        g->setObjStr(m_menuAni, popup::row, popup::evolveButton, popup::evolveButtonPrice, evolutionPriceText());
        g->drawButton(m_menuAni, popup::row, popup::evolveButton, popup::evolveButton, center,
                      [this, &unit] { doButtonEvolution(unit); }, {.touchable = active});
    }

    // The popup stays open after the last evolution, and then shows what came of it.
    const rt::Vec2 result = objectPoint(popup::row, popup::evolution, popup::evolutionResult, center);
    g->drawAniOneObj(m_menuAni, result, card::row, card::tier, card::tierBack);
    // hasNextGrade adds 1 or 0: grade 1 shows a result of grade 2, while the top grade shows
    // itself.
    LobbyManager::drawPlayerOnlyIcon(result, &unit, resultSize, unitCard::gradeBadge(m_grade + hasNextGrade()));

    const rt::Vec2 row = objectPoint(popup::row, popup::evolution, popup::evolutionMaterials, center);
    // Without a next grade nothing is needed, which leaves the row of materials empty.
    const int needed = hasNextGrade() ? unit.getEvolutionNeedMeterialCount(m_grade) : 0;
    for (int copy = 0; copy < needed; ++copy) {
        // With three needed and two owned, places 0 and 1 are in full colour and place 2 is grey.
        const ScopedShader shader(g, greyUnless(copy < roster::copies(unit, m_grade)));
        LobbyManager::drawPlayerOnlyIcon(placeInRow(g, row, copy, needed), &unit, materialSize,
                                         unitCard::gradeBadge(m_grade));
    }
}

// Starts the effect and takes nothing yet; cost and copies are settled in finishEvolution.
void LobbyParty::doButtonEvolution(PlayerInfo& unit) {
    if (!unit.canEvolution(userData(), m_grade))
        return;
    m_state = PartyView::EvolutionEffect;
    m_evolutionTicker.reset(VXTicker::once);
}

void LobbyParty::finishEvolution() {
    PlayerInfo& unit = *m_unit;
    // Set before the payment, so that a refused payment still leaves a usable popup, with copies
    // and grade unchanged.
    m_state = PartyView::EvolutionPopup;
    if (!userData().pay(Wallet::SoulStone, unit.getEvolutionCost(m_grade)))
        return;
    // The need is read at the old grade, so this has to come before the increment. With 4 copies
    // of grade 1 and a need of 3, one copy stays at grade 1 and grade 2 gains one.
    unit.add(UnitStat::Copies + m_grade, -unit.getEvolutionNeedMeterialCount(m_grade));
    ++m_grade;
    unit.add(UnitStat::Copies + m_grade, 1);
    promoteInService(unit, m_grade);
    saveCopies();
}

void LobbyParty::doButtonShowDisassemblyPopup() {
    resetDisassembly();
    showPopup(0, false);
    m_state = PartyView::DisassemblyPopup;
}

// Starts a fresh choice from the copies the unit has now. After a dismissal it must run once the
// copies are subtracted, or the old counts would be offered again.
void LobbyParty::resetDisassembly() {
    Stat::reset();
    for (int grade = 0; grade < gradeCount; ++grade)
        set(slotOf(DisassemblyStat::Available, grade), roster::copies(*m_unit, grade));
}

void LobbyParty::drawDisassemblePopup() {
    if (drawPopupFrame(*this, [this] { drawDisassemblyWindow(); }))
        m_state = PartyView::UnitInfo;
}

void LobbyParty::drawDisassemblyWindow() {
    VXGraphics* g = m_graphics;
    const rt::Vec2 center = screenCenter(g);
    g->setObjStr(m_menuAni, popup::row, popup::disassembly, popup::disassemblyTitle, m_unit->m_text);
    g->setObjStr(m_menuAni, popup::row, popup::disassembly, popup::disassemblyYield,
                 "x" + get(DisassemblyStat::SoulStones).longText());
    g->drawAniOneFrame(m_menuAni, center, popup::row, popup::disassembly);
    drawPopupCloseButton(true);
    g->drawButton(m_menuAni, popup::row, popup::dismissButton, popup::dismissButton, center,
                  [this] { doButtonDisassemble(*m_unit); });
    drawDisassemblyRow(DisassemblyStat::Available, popup::disassemblyAvailable, &LobbyParty::doButtonAddDisassemble);
    drawDisassemblyRow(DisassemblyStat::Selected, popup::disassemblyChosen, &LobbyParty::doButtonRemoveDisassemble);
    LobbyManager::drawItemIcon(objectPoint(popup::row, popup::disassembly, popup::disassemblyStones, center),
                               item::soulStone);
}

// Draws one row of counters, with a touch area on each grade. The two rows differ in their pick
// method: a tap on Available chooses a copy, a tap on Selected puts it back.
void LobbyParty::drawDisassemblyRow(DisassemblyStat counts, int object, void (LobbyParty::*pick)(int)) {
    const rt::Vec2 middle = objectPoint(popup::row, popup::disassembly, object, screenCenter(m_graphics));
    for (int grade = 0; grade < gradeCount; ++grade) {
        const rt::Vec2 place = placeInRow(m_graphics, middle, grade, gradeCount);
        unitCard::drawCopies(*m_unit, grade, getInt(slotOf(counts, grade)), place);
        m_graphics->drawEmptyButton(m_menuAni, card::row, card::tier, place,
                                    [this, pick, grade] { (this->*pick)(grade); });
    }
}

// The last copy of the best grade is never given up.
void LobbyParty::doButtonAddDisassemble(int grade) {
    // bestGrade looks at the unit, which choosing does not alter, so the limit holds still while
    // copies move. With 3 available at the best grade, two can be chosen; lower grades can go down
    // to zero.
    const int kept = grade < roster::bestGrade(*m_unit) ? 0 : 1;
    if (get(slotOf(DisassemblyStat::Available, grade)) > kept)
        moveCopy(grade, DisassemblyStat::Available, DisassemblyStat::Selected);
}

void LobbyParty::doButtonRemoveDisassemble(int grade) {
    if (get(slotOf(DisassemblyStat::Selected, grade)) > 0)
        moveCopy(grade, DisassemblyStat::Selected, DisassemblyStat::Available);
}

// Callers check that the source counter is above zero. Available and Selected together keep the
// same sum for a grade, and the yield is worked out anew after each move.
void LobbyParty::moveCopy(int grade, DisassemblyStat from, DisassemblyStat to) {
    add(slotOf(from, grade), -1);
    add(slotOf(to, grade), 1);
    set(DisassemblyStat::SoulStones, getTotalSoulStone());
}

// If grade 0 gave 5 stones and grade 1 gave 20, a choice of three and one would come to 35.
VXInteger LobbyParty::getTotalSoulStone() const {
    VXInteger total;
    for (int grade = 0; grade < gradeCount; ++grade)
        total += get(slotOf(DisassemblyStat::Selected, grade)) * m_unit->getDisassemblyMeterialCount(grade);
    return total;
}

void LobbyParty::doButtonDisassemble(PlayerInfo& unit) {
    int dismissed = 0;
    for (int grade = 0; grade < gradeCount; ++grade) {
        const int copies = getInt(slotOf(DisassemblyStat::Selected, grade));
        unit.add(UnitStat::Copies + grade, -copies);
        dismissed += copies;
    }
    // With nothing chosen the loop has only subtracted zeros, so leaving here changes nothing.
    if (dismissed == 0)
        return;
    // Must come before resetDisassembly, which clears the yield read here.
    lobbyRoot().giveReward(RewardPopup::Buy, item::soulStone, get(DisassemblyStat::SoulStones),
                           uiText(str::player::summonRewards));
    resetDisassembly();
    // If the deck used grade 0 and the best copy left is grade 2, the deck moves up to 2. The
    // lower bound of 0 guards against a negative bestGrade.
    promoteInService(unit, std::max(roster::bestGrade(unit), 0));
    saveCopies();
    // A unit that is no longer owned has no info view to return to, so the screen goes back to the
    // list.
    if (!unit.isHave()) {
        setState(PartyView::List);
        resetUiCanvas();
    }
}
