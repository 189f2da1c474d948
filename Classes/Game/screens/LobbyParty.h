#pragma once

#include "Game/data/units/UnitStat.h"
#include "Game/lobby/LobbyScreen.h"
#include "Game/lobby/LobbyStates.h"
#include "Game/lobby/RowList.h"
#include "Game/screens/LevelPop.h"
#include "engine/core/Stat.h"

#include <span>
#include <string>
#include <vector>

class LabInfo;
class PlayerInfo;
class SkillInfo;

enum class PartyTab { Special, Normal, Book };

// What the disassembly popup has picked.
enum class DisassemblyStat {
    Available = 0, // this and the next: one slot for each grade
    Selected = 4,
    SoulStones = 8,
    Count,
};

// The party screen: the deck, the player's army units and all the ways to improve them. Its state is a PartyView and
// its slots are DisassemblyStat. The sources are in party/, one for each group below.
class LobbyParty : public LobbyScreen, public Stat {
public:
    // As a grade: the highest that the player has a copy of.
    static constexpr int bestGrade = -1;

    LobbyParty();

    // The screen, with the deck and the tabs (Screen.cpp)

    void init() override;
    void setState(StateId view) override;
    void paint() override { drawMain(true); }
    void drawMain(bool active) override;
    void touchReleaseEvent(float, float, int) override { doButtonLevelupRelease(); }

    PartyView view() const { return m_state.as<PartyView>(); }
    void doButtonTap(PartyTab tab);
    // While the deck is being changed, a grade's button puts the unit in or takes it out.
    void doButtonChangeDeck() { m_changingDeck = !m_changingDeck; }
    static void doButtonAddSlot(PlayerInfo& unit, int grade);
    static void doButtonRemoveSlot(int slot);
    // These three have no effect.
    void doButtonShowUnitHelp() {}
    void doButtonResetEnchant() {}
    void doButtonShowPlayerDetailInfo() {}

    // The tabs' lists (Lists.cpp)

    // Fills the tab's list anew and shows it from its top.
    void setScroll(PartyTab tab);
    void drawSpecialPlayerList(bool active);
    void drawNormalPlayerList(bool active);
    void drawBookList(bool active);
    void drawOneSpecialPlayer(PlayerInfo& unit, rt::Vec2 point, bool active);
    void drawOneNormalPlayer(PlayerInfo& unit, LabInfo& research, rt::Vec2 point, bool active);
    void drawOneBookPlayer(PlayerInfo& unit, rt::Vec2 point, bool active);

    // One unit's panel (UnitPanel.cpp)

    void doButtonShowUnitInfo(PlayerInfo& unit, int grade, bool fromBook);
    void setUnitInfo(PlayerInfo& unit, bool fromBook);
    void doButtonHideUnitInfo();
    void doButtonChangeSelectedEvolution(int grade) { m_grade = grade; }
    void drawUnitInfo(bool active);

    // Buying levels (Upgrades.cpp). Their buttons repeat while held, and what they bought is saved on release.

    // Only single levels are sold.
    void doButtonLevelup(PlayerInfo& unit, int levels);
    void doButtonSnorterLevelupPopup(PlayerInfo& unit, LabInfo& research);
    void doButtonSnorterLevelup(PlayerInfo& unit, LabInfo& research);
    void doButtonEnchant(PlayerInfo& unit);
    void doButtonSkillEnchant(SkillInfo& skill);
    void doButtonLevelupRelease();
    void doButtonEnchantRelease() { doButtonLevelupRelease(); }
    void doButtonSkillEnchantRelease() { doButtonLevelupRelease(); }
    static void doButtonUnitBookReward(PlayerInfo& unit, bool doubled);
    static void doButtonUnitBookRewardAD(PlayerInfo& unit);

    // The popups that turn copies into a higher grade or into soul stones (Copies.cpp)

    void doButtonShowEvolutionPopup();
    void drawEvolutionPopup();
    void doButtonEvolution(PlayerInfo& unit);
    void doButtonShowDisassemblyPopup();
    void drawDisassemblePopup();
    void doButtonAddDisassemble(int grade);
    void doButtonRemoveDisassemble(int grade);
    VXInteger getTotalSoulStone() const;
    void doButtonDisassemble(PlayerInfo& unit);
    // Closes either popup.
    void doButtonHideEvolutionPopup() { hidePopup(-1, true, false); }

    // Choosing a unit's troop (Troop.cpp)

    void doButtonShowTroopInfo(PlayerInfo& unit, int grade, bool fromBook);
    void doButtonSetTroop(const PlayerInfo& unit);
    void setTroop(const PlayerInfo& unit);
    void drawSetTroop(bool active);
    void drawOneTroopPlayerInfo(PlayerInfo& candidate, rt::Vec2 point, bool active);
    void doButtonAddTroop(PlayerInfo& candidate, int grade);
    void doButtonCloseTroop();

private:
    struct BookReward {
        int item = 0;
        int amount = 0;
    };

    void drawListScreen(bool active);
    void drawDeck(bool active);
    void drawTabs(bool active);
    void drawFooter(bool active);
    // Covers the lobby and takes its buttons away.
    void drawWall();
    void drawWayBack(bool active, const Action& back);
    rt::Vec2 objectPoint(int row, int frame, int object, rt::Vec2 point) const;
    float frameHeight(int row, int frame) const;
    // For a button that buys again and again while it is held.
    ButtonOptions repeating(bool active, RowList& list);

    void layOutList();
    void followPanel();
    int bookHeight() const;
    void drawEnchantMedal(PlayerInfo& unit, rt::Vec2 point);
    void drawGrades(PlayerInfo& unit, rt::Vec2 point, bool active);
    void drawLevelUpButton(PlayerInfo& unit, rt::Vec2 point, bool active);
    // Returns the y of its last row.
    float drawBookGroup(std::span<PlayerInfo* const> units, float firstY, bool active);

    void selectGrade(const PlayerInfo& unit, int grade);
    void freeUnitAnimation();
    int panelHeight() const;
    void drawPanelSections(bool active);
    // Where the section of that frame is drawn when it begins at y, which moves on to its end.
    rt::Vec2 placeSection(int frame, float& y) const;
    void drawUnitHeader(rt::Vec2 point, bool active);
    void drawUnitFigure(rt::Vec2 point);
    void drawTroopButton(rt::Vec2 point, bool active);
    void drawEnchantSection(rt::Vec2 point, bool active);
    void drawEvolutionSection(rt::Vec2 point, bool active);
    void drawEvolveButton(rt::Vec2 point, bool active);
    bool hasNextGrade() const { return m_grade + 1 < gradeCount; }
    std::string evolutionPriceText() const;
    void drawBookRewardSection(rt::Vec2 point, bool active);
    void drawSkillSection(SkillInfo& skill, int firstGrade, rt::Vec2 point, bool active);
    void drawSkillButton(SkillInfo& skill, bool inUse, rt::Vec2 point, bool active);
    // Plays the flash of an enchant once; true when it is over.
    bool drawFlash(rt::Vec2 point, VXTicker& ticker);

    static BookReward bookRewardOf(const PlayerInfo& unit);
    static bool hasBookReward(const PlayerInfo& unit);

    void drawEvolutionWindow();
    void finishEvolution();
    void drawDisassemblyWindow();
    void drawDisassemblyRow(DisassemblyStat counts, int object, void (LobbyParty::*pick)(int));
    void drawPopupCloseButton(bool active);
    void resetDisassembly();
    void moveCopy(int grade, DisassemblyStat from, DisassemblyStat to);

    VXAnimationInfo* m_menuAni = nullptr;
    VXAnimationInfo* m_effectAni = nullptr;

    PartyTab m_tab = PartyTab::Special;
    bool m_changingDeck = false;
    RowList m_list;
    std::vector<PlayerInfo*> m_bookHumans;
    std::vector<PlayerInfo*> m_bookZombies;

    // The unit of the panel, of its popups and of the troop list.
    PlayerInfo* m_unit = nullptr;
    int m_grade = 0;
    bool m_fromBook = false;
    VXAnimationInfo* m_unitAni = nullptr; // the screen holds one load of it
    RowList m_panelList;
    PartyView m_viewBeforeTroop = PartyView::List;

    bool m_savePending = false;
    float m_holdTime = 0; // one frame's seconds for each run of the held level-up button

    LevelPop m_pop;
    bool m_enchantFlashing = false;
    const SkillInfo* m_flashingSkill = nullptr;
    VXTicker m_enchantTicker;
    VXTicker m_skillTicker;
    VXTicker m_evolutionTicker;
    VXTicker m_gradeMarkTicker;
    VXTicker m_unitTicker;
};
