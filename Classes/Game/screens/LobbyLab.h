#pragma once

#include "Game/lobby/LobbyScreen.h"
#include "Game/lobby/RowList.h"
#include "Game/screens/LevelPop.h"

#include <span>

class LabInfo;

enum class ResearchTab { None = -1, Production, Battle };

// The research screen. Its state is a ResearchTab.
class LobbyLab : public LobbyScreen {
public:
    void init() override;
    void setState(StateId tab) override;
    void setScroll(StateId tab);
    void touchReleaseEvent(float, float, int) override { doButtonLevelupRelease(); }

    void drawMain(bool active) override;
    void drawLabProduceInfo(LabInfo& research, rt::Vec2 point, bool active);
    void drawLabBattleInfo(LabInfo& research, rt::Vec2 point, bool active) {
        drawLabProduceInfo(research, point, active);
    }

    void doButtonTap(ResearchTab tab) { setState(tab); }
    // Asks first when the price is in jewels.
    void doButtonLevelupPopup(LabInfo& research);
    void doButtonLevelup(LabInfo& research);
    // Saves the levels bought since the last release, and lets the units profit from them.
    void doButtonLevelupRelease();

private:
    std::span<LabInfo> listed() const;
    void followPanel();
    void drawTabs(bool active);

    VXAnimationInfo* m_menuAni = nullptr;
    VXAnimationInfo* m_armyBaseAni = nullptr;
    RowList m_list;
    LevelPop m_pop;
    VXTicker m_roomTicker;
    bool m_savePending = false;
};
