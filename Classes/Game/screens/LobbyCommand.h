#pragma once

#include "Game/lobby/LobbyScreen.h"
#include "Game/lobby/RowList.h"
#include "Game/screens/deploy/Skirmish.h"

#include <optional>
#include <vector>

class PlacedRow;

enum class DeployView { None = -1, List, CollectAll, CollectOne };

// The deploy screen: it opens defence posts and collects the gold that their squads earn by the hour.
// Its state is a DeployView. The sources are in deploy/.
class LobbyCommand : public LobbyScreen {
public:
    LobbyCommand();

    // The list and its popups (Posts.cpp)

    void init() override;
    void setState(StateId view) override;
    void paint() override { drawMain(true); }
    void drawMain(bool active) override;
    void setScroll(StateId view);
    void drawDefenceForceInfo(bool active);
    void drawDefenceForce(bool active);
    void drawOneDefenceForce(DefenceForce& squad, rt::Vec2 point, bool touchable);
    void procOneDefencdForceBattle(const DefenceForce& squad) { skirmishOf(squad).advance(); }
    void drawOneDefenceForceBattle(const DefenceForce& squad, rt::Vec2 point);
    void drawGetGoldPopup();
    void drawGetAllGoldPopup();
    void setDefenceForceUnit(const DefenceForce& squad);
    void setDefenceForceHero(const DefenceForce& squad);
    // A post has no research of its own, so these three do nothing.
    void drawLab() {}
    void drawHeroLab() {}
    void doButtonLevelup() {}

    // Collecting and opening (Orders.cpp)

    void doShowGetGold(DefenceForce& squad);
    void doShowGetAllGold();
    void doHideGoldPopup() { hidePopup(0, true, false); }
    void doButtonGetGoldDefenceForce(DefenceForce& squad, bool tripled);
    void doButtonGetGoldAD();
    void doButtonGetAllGold(bool doubled);
    void doButtonGetAllGoldAD();
    // Starts the squad's earning anew.
    static void getGoldDefenceForce(DefenceForce& squad);
    static void setPushMessage();

    static void doButtonOpenDefenceForcePopup(DefenceForce& squad);
    static void doButtonOpenDefenceForce(DefenceForce& squad);
    // These two finish a construction at once.
    void doButtonUnderConstructionShowAD(DefenceForce& squad) { finishConstruction(squad); }
    void doButtonOkUnderConstructionShowAD(DefenceForce& squad) { finishConstruction(squad); }
    // These two speed up the squad's skirmish.
    static void doButtonTimeEvent(DefenceForce& squad);
    static void doButtonTimeEventShowAD(DefenceForce& squad) { doButtonTimeEvent(squad); }
    // These two change every squad, whichever one is named.
    void doButtonChangeDefenceForceUnit(const DefenceForce* squad, int index, const DefenceForceUnit* soldiers);
    void doButtonChangeDefenceForceHero(const DefenceForce* squad, int index, DefenceForceHero* hero);

private:
    // Counts the gold by the clock: the squads' own countdowns stand still while the game is in the background.
    static void recountGold();
    void finishConstruction(DefenceForce& squad);
    void layOutListAt(float position);
    void drawOpenPost(DefenceForce& squad, rt::Vec2 point, const ButtonOptions& inList);
    void drawLockedPost(DefenceForce& squad, rt::Vec2 point, const ButtonOptions& inList);
    void drawConstruction(DefenceForce& squad, rt::Vec2 point);
    // True when the row has played to its end.
    bool playShutter(DefenceForce& squad, int row, rt::Vec2 point);
    template <typename DrawButtons>
    void drawGoldPopup(const VXInteger& gold, DrawButtons drawButtons);
    rt::Vec2 shutterPoint(rt::Vec2 point) const;
    Skirmish& skirmishOf(const DefenceForce& squad) { return m_skirmishes[squad.m_index]; }

    VXAnimationInfo* m_baseAni = nullptr;
    RowList m_list;
    std::vector<Skirmish> m_skirmishes; // one for each squad
    DefenceForce* m_popupSquad = nullptr;
    std::optional<PostFigure> m_hero;
    VXTicker m_heroTicker;
    VXTicker m_lookoutTicker;
};
