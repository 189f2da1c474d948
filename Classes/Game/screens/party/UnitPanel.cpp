/*
 * Shows one chosen unit in a scrolling panel, with its values, upgrades, skills and, from the
 * book, its reward. Entry goes through doButtonShowUnitInfo, which settles m_grade, stores m_unit
 * and m_fromBook, loads the animation and lays out the scroll list before the view changes. From
 * then on drawUnitInfo paints the sections from top to bottom, with placeSection carrying the
 * running height from one to the next. The drawing methods read m_unit without a null check, so
 * setUnitInfo has to run before them. panelHeight adds up the sections that drawPanelSections
 * places, so a change to one usually needs a change to the other.
 */
#include "Game/screens/LobbyParty.h"

#include "Game/data/Ratio.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/units/Roster.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/UnitCard.h"
#include "Game/screens/UnitLook.h"
#include "Game/units/UnitRows.h"
#include "content/art/common_ui/icons.h"
#include "content/art/common_ui_fx/upgrades.h"
#include "content/art/menu_unit/cards.h"
#include "content/art/menu_unit/unit_panel.h"
#include "content/strings/cards.h"
#include "content/strings/party.h"
#include "engine/core/VXUtil.h"
#include "engine/graphics/VXAnimationInfo.h"

#include <fmt/format.h>

namespace panel = art::menuUnit::unitPanel;

// The state changes last because the panel's drawing relies on m_unit, the animation and the laid
// out list being ready.
void LobbyParty::doButtonShowUnitInfo(PlayerInfo& unit, int grade, bool fromBook) {
    selectGrade(unit, grade);
    setUnitInfo(unit, fromBook);
    m_state = PartyView::UnitInfo;
}

// The value bestGrade asks for the highest grade the player has of the unit. If the player does
// not have the unit, that request leaves m_grade at its earlier value; a plain grade is taken as
// given.
void LobbyParty::selectGrade(const PlayerInfo& unit, int grade) {
    if (grade != bestGrade)
        m_grade = grade;
    else if (unit.isHave())
        m_grade = roster::bestGrade(unit);
}

// The address of the unit is kept, so the unit must outlive the panel.
void LobbyParty::setUnitInfo(PlayerInfo& unit, bool fromBook) {
    m_unit = &unit;
    // Both m_unit and m_fromBook have to be set before the layout below, because panelHeight reads
    // them.
    m_fromBook = fromBook;
    // The new load comes first, so that the same unit's file is not read again.
    VXAnimationInfo* animation = m_graphics->loadAniData(unit.m_aniName, m_graphics->m_scale);
    freeUnitAnimation();
    m_unitAni = animation;
    // The ticker still holds the position in the previous unit's animation, so it restarts with
    // the new one.
    m_unitTicker.reset();
    // Flashes belong to the unit that was on view. Without this reset, an unfinished one would go
    // on over the newly opened panel, or reappear when the same skill is shown again.
    m_enchantFlashing = false;
    m_flashingSkill = nullptr;

    // The whole panel is a single list item as tall as its sections together, and the footer's
    // height is taken off the screen height given to the list.
    const float footer = lobbyMain().footerHeight();
    m_panelList.layOut(1, panelHeight(), 0, m_graphics->m_height - footer, footer);
}

// The exchange leaves m_unitAni null before the old animation is handed over, so a second call
// cannot pass the same pointer again.
void LobbyParty::freeUnitAnimation() {
    m_graphics->freeAniData(std::exchange(m_unitAni, nullptr));
}

// The list's scroll target is read before the state change and written back after it. Setting both
// shown and target to the same value puts the list where the player left it, with no slide towards
// it.
void LobbyParty::doButtonHideUnitInfo() {
    const float position = m_list.target;
    setState(PartyView::List);
    m_list.shown = m_list.target = position;
}

// From the book, the room of the enchant section goes to the reward.
int LobbyParty::panelHeight() const {
    // Each height is cut to a whole number before it is added, so a frame 120.6 high counts as
    // 120.
    const auto heightOf = [this](int frame) { return static_cast<int>(frameHeight(panel::row, frame)); };
    const auto skills = static_cast<int>(std::ranges::count_if(m_unit->m_skill, &SkillInfo::exists));
    // With a header of 300, a skills heading of 60 and three existing skills at 120 each, the sum
    // starts at 720. Skill slots that hold nothing add no height, just as drawPanelSections gives
    // them no row.
    int height = heightOf(panel::header) + heightOf(panel::skills) + skills * heightOf(panel::skill);
    if (m_unit->rarity() > rarity::lab)
        height += heightOf(panel::enchant) + (m_fromBook ? 0 : heightOf(panel::evolution));
    return height;
}

void LobbyParty::drawUnitInfo(bool active) {
    // While the evolution popup is open, neither the panel nor the way back reacts to touches.
    active = active && view() != PartyView::EvolutionPopup;
    drawWall();
    drawPanelSections(active);
    drawWayBack(active, [this] { doButtonHideUnitInfo(); });
    // The fade lies over the panel but under the popups, which are drawn after it.
    drawFade();
    if (view() == PartyView::DisassemblyPopup)
        drawDisassemblePopup();
    else if (view() != PartyView::UnitInfo)
        drawEvolutionPopup();
}

// The order of the calls is the order on screen, because each placeSection call moves y down past
// the section it places.
void LobbyParty::drawPanelSections(bool active) {
    constexpr float gapInBook = 30;
    VXGraphics* g = m_graphics;
    // The clip lasts until the method returns, the early return included, and keeps the sections
    // inside the list's view.
    const ScopedClip clip(g, m_panelList.view);
    // The list gets active input just while the plain panel is the view, so the panel does not
    // scroll under an open popup.
    float y = g->getScrollPos(&m_panelList, active && view() == PartyView::UnitInfo);
    drawUnitHeader(placeSection(panel::header, y), active);
    // Units of lab rarity or below show the header alone.
    if (m_unit->rarity() <= rarity::lab)
        return;

    if (m_fromBook) {
        // The gap is in design units and is scaled to the screen. It is added even when there is
        // no reward to collect; the skills then follow directly after it. Collecting sets
        // SeenInBook, so the reward section disappears on the next draw and the skills move up.
        y += gapInBook * g->m_scale;
        if (hasBookReward(*m_unit))
            drawBookRewardSection(placeSection(panel::bookReward, y), active);
    } else {
        drawEnchantSection(placeSection(panel::enchant, y), active);
        drawEvolutionSection(placeSection(panel::evolution, y), active);
    }

    // The text is stored in the shared art, so it has to be set before the frame that contains it
    // is drawn.
    g->setObjStr(m_menuAni, panel::row, panel::skills, panel::skillsBalance,
                 userData().wallet(Wallet::SkillStone).str());
    g->drawAniOneFrame(m_menuAni, placeSection(panel::skills, y), panel::row, panel::skills);
    // Skills appear in the order of the grade that unlocks them, which skillOfGrade translates
    // into an index of m_skill.
    for (int grade = 0; grade < gradeCount; ++grade) {
        if (SkillInfo& skill = m_unit->m_skill[PlayerInfo::skillOfGrade[grade]]; skill.exists())
            drawSkillSection(skill, grade, placeSection(panel::skill, y), active);
    }
}

// Finds the origin at which the frame's hit rectangle starts exactly at y, then moves y to that
// rectangle's lower edge. With y at 200 and a rectangle that starts at -40 and is 100 high, the
// origin is 240 and the next section starts at 300. The frame must have a hit rectangle.
rt::Vec2 LobbyParty::placeSection(int frame, float& y) const {
    const HITRECT& area = m_graphics->requireHitRect(m_menuAni, panel::row, frame);
    const rt::Vec2 point{m_graphics->m_centerX, y - area.y};
    y += area.height;
    return point;
}

// Builds the header object by object instead of drawing the whole frame, so that the figure can go
// between the back and the plate.
void LobbyParty::drawUnitHeader(rt::Vec2 point, bool active) {
    VXGraphics* g = m_graphics;
    const PlayerInfo& unit = *m_unit;
    const bool isHuman = roster::usesUnitStones(unit);
    const auto write = [&](int object, std::string_view text) {
        g->drawAniOneObjStr(m_menuAni, point, panel::row, panel::header, object, text);
    };
    // A giant's figure reaches behind the name and the values.
    g->drawAniOneObj(m_menuAni, point, panel::row, panel::header, panel::headerBack);
    drawUnitFigure(objectPoint(panel::row, panel::header, panel::headerFigure, point));
    g->drawAniOneObj(m_menuAni, point, panel::row, panel::header, panel::headerPlate);
    g->drawAniOneObj(m_menuAni, point, panel::row, panel::header, panel::headerLabels);
    write(panel::headerTitle, unit.m_text);
    write(panel::headerLevel, unit.get(UnitStat::Level).longText());
    write(panel::headerPower, unit.getPower(m_grade).displayText());
    // The attack, defence and health values of the grades follow one another in UnitStat, so the
    // chosen grade is an offset: grade 2 reads GradeAttack + 2. Reordering those enumerators would
    // show the wrong values.
    write(panel::headerAttack, unit.get(UnitStat::GradeAttack + m_grade).longText());
    write(panel::headerDefence, unit.get(UnitStat::GradeDefence + m_grade).longText());
    write(panel::headerHealth, unit.get(UnitStat::GradeHp + m_grade).longText());
    // The attribute is likewise an offset, here into the strings that start at melee, so their
    // order has to match the attribute numbers.
    write(panel::headerAttribute, uiText(str::party::melee + unit.getInt(UnitStat::Attribute)));
    write(panel::headerRarity, rarityText(unit));
    write(panel::headerStoneKind, uiText(isHuman ? str::party::human : str::party::zombie));
    g->drawAniOneObj(m_menuAni, point, panel::row, panel::stones, isHuman ? panel::stonesUnit : panel::stonesZombie);
    if (unit.rarity() > rarity::common)
        drawTroopButton(point, active);
}

// Draws the podium, the unit on it and the star badge above. The point is raised first, so all
// three move together.
void LobbyParty::drawUnitFigure(rt::Vec2 point) {
    namespace barracks = art::menuUnit::barracks;
    constexpr float podiumRaise = 20;
    constexpr float badgeRaise = 30;
    constexpr float badgeSize = 1.5f;
    VXGraphics* g = m_graphics;
    const PlayerInfo& unit = *m_unit;
    point.y -= podiumRaise * g->m_scale;
    g->drawAniOneFrame(m_menuAni, point, barracks::row, barracks::podium);
    {
        // Size, costume and mirroring apply to the unit's animation alone. The inner block ends
        // them before the badge is drawn, which would otherwise be scaled and flipped too.
        const ScopedAniSize size(g, ratioToFloat(unit.getInt(UnitStat::Size)));
        const ScopedCostume costume(g, unit.getInt(UnitStat::Look));
        const ScopedFlip mirrored(g, unit.getInt(UnitStat::SubKind) == static_cast<int>(ArmySubKind::Zombie));
        g->drawAni(m_unitAni, point, zombieRow::idle, &m_unitTicker);
    }
    const ScopedAniSize size(g, badgeSize);
    // Badge frames count from zero and rise with both stars and grade: one star at grade 0 gives
    // frame 0, three stars at grade 2 give frame 4.
    g->drawAniOneFrame(g->m_commonUiAni, point.x, point.y - badgeRaise * g->m_scale, art::commonUi::badges::row,
                       unit.getInt(UnitStat::Stars) + m_grade - 1);
}

// Shows one of three states: the chosen troop, an empty place for the unit's own kind, or a lock
// while the unit is not evolved. The locked button still takes touches and passes them to
// doButtonSetTroop. The notice marks a unit that may lead but has no troop yet.
void LobbyParty::drawTroopButton(rt::Vec2 point, bool active) {
    constexpr float faceSize = 0.75f;
    const PlayerInfo& unit = *m_unit;
    const bool mayLead = roster::isEvolved(unit);
    const PlayerInfo* troop = mayLead ? roster::troopOf(unit) : nullptr;
    const int emptyFrame = roster::usesUnitStones(unit) ? panel::noUnitTroop : panel::noZombieTroop;
    const int frame = troop ? panel::troop : mayLead ? emptyFrame : panel::troopLocked;
    m_graphics->drawButton(m_menuAni, panel::row, frame, frame, point, [this, &unit] { doButtonSetTroop(unit); },
                           {.touchable = active, .scroll = &m_panelList, .notice = mayLead && !troop});
    // The face comes after the button so that it lies on top of the frame.
    if (troop)
        LobbyManager::drawPlayerOnlyIcon(objectPoint(panel::row, panel::troop, panel::troopPlace, point), troop,
                                         faceSize, unitCard::gradeBadge(unit.getInt(UnitStat::LinkedGrade)));
}

void LobbyParty::drawEnchantSection(rt::Vec2 point, bool active) {
    constexpr float medalRaise = 30;
    VXGraphics* g = m_graphics;
    PlayerInfo& unit = *m_unit;
    const rt::Vec2 medal = objectPoint(panel::row, panel::enchant, panel::enchantMedal, point);
    g->setObjStr(m_menuAni, panel::row, panel::enchant, panel::enchantLevel,
                 "+" + VXUtil::addComma(unit.get(UnitStat::Enchant)));
    g->drawAniOneFrame(m_menuAni, point, panel::row, panel::enchant);
    drawMedal(unit, medal, medalRaise);
    {
        const int frame = roster::usesUnitStones(unit) ? panel::unitEnchantButton : panel::zombieEnchantButton;
        ButtonOptions options = repeating(active, m_panelList);
        // One check drives both the notice and the grey look, but not the touch. A tap on a grey
        // button still reaches doButtonEnchant, which checks again before it changes anything.
        options.notice = unit.canEnchant(userData());
        const ScopedShader shader(g, greyUnless(options.notice));
        g->setObjStr(m_menuAni, panel::row, frame, panel::unitEnchantButtonPrice,
                     unit.get(UnitStat::EnchantPrice).displayText());
        const auto enchant = [this, &unit] { doButtonEnchant(unit); };
        g->drawButton(m_menuAni, panel::row, frame, frame, point, enchant, options);
    }
    // Both balances are shown, and the stones this unit does not use are grey. The two frames
    // share the object number of the balance text, so their art must keep it in the same place.
    for (const auto& [frame, wallet] :
         {std::pair(panel::unitStones, Wallet::UnitStone), std::pair(panel::zombieStones, Wallet::ZombieStone)}) {
        const ScopedShader shader(g, greyUnless(wallet == unit.stoneWallet()));
        g->setObjStr(m_menuAni, panel::row, frame, panel::unitStonesBalance, userData().wallet(wallet).str());
        g->drawAniOneFrame(m_menuAni, point, panel::row, frame);
    }
    // The flash is raised by the same amount as the medal. It is drawn just while the flag is set,
    // and the flag drops once the animation has run through.
    if (m_enchantFlashing && drawFlash({medal.x, medal.y - medalRaise * g->m_scale}, m_enchantTicker))
        m_enchantFlashing = false;
}

// Returns true when the animation has finished. That relies on the caller having reset the ticker
// to play once, as the enchant handlers do.
bool LobbyParty::drawFlash(rt::Vec2 point, VXTicker& ticker) {
    return m_graphics->drawAni(m_effectAni, point, art::commonUiFx::enchantFlash::row, &ticker);
}

void LobbyParty::drawEvolutionSection(rt::Vec2 point, bool active) {
    namespace card = art::menuUnit::unitCard;
    VXGraphics* g = m_graphics;
    const ButtonOptions inPanel{.touchable = active, .scroll = &m_panelList};
    g->drawAniOneFrame(m_menuAni, point, panel::row, panel::evolution);
    drawEvolveButton(point, active);
    g->drawButton(
        m_menuAni, panel::row, panel::dismissButton, panel::dismissButton, point,
        [this] { doButtonShowDisassemblyPopup(); }, inPanel);

    // A result that equals no grade leaves every card without the deck mark.
    const int gradeInDeck = userData().m_normalBattle->isInSlot(m_unit);
    for (int grade = 0; grade < gradeCount; ++grade) {
        // The places of the grades are consecutive objects in the art, so grade 1 sits at
        // evolutionPlace + 1.
        const rt::Vec2 place = objectPoint(panel::row, panel::evolution, panel::evolutionPlace + grade, point);
        unitCard::drawCopies(*m_unit, grade, roster::copies(*m_unit, grade), place);
        if (grade == m_grade)
            g->drawAni(m_menuAni, place, art::menuUnit::chosenGrade::row, &m_gradeMarkTicker);
        if (grade == gradeInDeck)
            g->drawAniOneObj(m_menuAni, place, card::row, card::tier, card::tierInDeck);
        // The card is already drawn, so this adds just the touch area, which switches the chosen
        // grade.
        g->drawEmptyButton(
            m_menuAni, card::row, card::tier, place, [this, grade] { doButtonChangeSelectedEvolution(grade); },
            inPanel);
    }
}

// Colour and touch follow different rules. A unit that cannot evolve yet has a grey button that
// still opens the popup, while at the last grade the button takes no touches.
void LobbyParty::drawEvolveButton(rt::Vec2 point, bool active) {
    VXGraphics* g = m_graphics;
    const ScopedShader shader(g, greyUnless(m_unit->canEvolution(userData(), m_grade)));
    g->setObjStr(m_menuAni, panel::row, panel::evolveButton, panel::evolveButtonPrice, evolutionPriceText());
    g->drawButton(m_menuAni, panel::row, panel::evolveButton, panel::evolveButton, point,
                  [this] { doButtonShowEvolutionPopup(); },
                  {.touchable = active && hasNextGrade(), .scroll = &m_panelList});
}

std::string LobbyParty::evolutionPriceText() const {
    // The cost is asked for just when a next grade exists; the last grade shows the text for the
    // maximum instead.
    return hasNextGrade() ? m_unit->getEvolutionCost(m_grade).longText() : uiText(str::cards::max);
}

void LobbyParty::drawBookRewardSection(rt::Vec2 point, bool active) {
    constexpr float iconSize = 0.45f;
    VXGraphics* g = m_graphics;
    PlayerInfo& unit = *m_unit;
    // The amount on the button comes from the same function that doButtonUnitBookReward uses to
    // pay, so the two cannot differ.
    const BookReward reward = bookRewardOf(unit);
    const ButtonOptions inPanel{.touchable = active, .scroll = &m_panelList};
    g->drawAniOneFrame(m_menuAni, point, panel::row, panel::bookReward);

    g->setObjStr(m_menuAni, panel::row, panel::bookRewardButton, panel::bookRewardButtonAmount,
                 VXInteger(reward.amount).longText());
    g->drawButton(
        m_menuAni, panel::row, panel::bookRewardButton, panel::bookRewardButton, point,
        [&unit] { doButtonUnitBookReward(unit, false); }, inPanel);
    LobbyManager::drawMoneyItem(objectPoint(panel::row, panel::bookRewardButton, panel::bookRewardButtonIcon, point),
                                reward.item, iconSize, false);

    g->drawButton(
        m_menuAni, panel::row, panel::bookAdButton, panel::bookAdButton, point,
        [&unit] { doButtonUnitBookRewardAD(unit); }, inPanel);
    lobbyRoot().drawADLoading(objectPoint(panel::row, panel::bookAdButton, panel::bookAdButtonWaitMark, point));
}

// firstGrade is the grade from which the skill works. Improving depends on the best grade the
// player has, while use depends on the grade on view. With firstGrade 2, best grade 3 and grade 1
// chosen, the text is grey and the button is drawn but cannot be pressed. In the book the skill is
// shown in full colour with no level and no button.
void LobbyParty::drawSkillSection(SkillInfo& skill, int firstGrade, rt::Vec2 point, bool active) {
    constexpr float widthBesideButton = 390;
    constexpr float fullWidth = 530;
    VXGraphics* g = m_graphics;
    const bool improvable = !m_fromBook && roster::bestGrade(*m_unit) >= firstGrade;
    const bool inUse = m_fromBook || m_grade >= firstGrade;
    const rt::Vec2 icon = objectPoint(panel::row, panel::skill, panel::skillIcon, point);
    const auto write = [&](int object, std::string_view text) {
        g->drawAniOneObjStr(m_menuAni, point, panel::row, panel::skill, object, text);
    };
    g->drawAniOneFrame(m_menuAni, point, panel::row, panel::skill);
    {
        const bool isActive = skill.kind() == DataKind::ActiveSkill;
        const ScopedShader shader(g, greyUnless(inUse));
        LobbyManager::drawPlayerOnlyIcon(icon, m_unit, 1, unitCard::gradeBadge(firstGrade));
        write(panel::skillTitle, improvable ? fmt::format("{} Lv.{}", skill.m_text, skill.level()) : skill.m_text);
        write(panel::skillKind, uiText(isActive ? str::party::activeSkill : str::party::passiveSkill));
        // The description wraps earlier when a button or the maximum mark stands beside it: 390
        // design units instead of 530.
        const ScopedLineWidth wrapped(g, (improvable ? widthBesideButton : fullWidth) * g->m_scale);
        write(panel::skillAbout, skill.m_desc);
    }
    if (improvable)
        drawSkillButton(skill, inUse, point, active);
    // Skills are compared by address, so the flash appears on the very skill that
    // doButtonSkillEnchant stored.
    if (&skill == m_flashingSkill && drawFlash(icon, m_skillTicker))
        m_flashingSkill = nullptr;
}

// A skill at its highest level gets a fixed mark in place of the button, so no price is asked for
// it.
void LobbyParty::drawSkillButton(SkillInfo& skill, bool inUse, rt::Vec2 point, bool active) {
    VXGraphics* g = m_graphics;
    if (skill.isMaxLevel()) {
        g->drawAniOneFrame(m_menuAni, point, panel::row, panel::skillMaxed);
        return;
    }
    const bool onSale = inUse && skill.canLevelup(userData());
    // Unlike the enchant button, this one takes no touch unless the level can be bought at the
    // grade on view.
    ButtonOptions options = repeating(active && onSale, m_panelList);
    options.notice = onSale;
    const ScopedShader shader(g, greyUnless(onSale));
    g->setObjStr(m_menuAni, panel::row, panel::skillButton, panel::skillButtonPrice,
                 std::to_string(skill.getLevelupCost()));
    g->drawButton(
        m_menuAni, panel::row, panel::skillButton, panel::skillButton, point,
        [this, &skill] { doButtonSkillEnchant(skill); }, options);
}
