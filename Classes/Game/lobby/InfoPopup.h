#pragma once

#include "Game/lobby/LobbyStates.h"
#include "engine/graphics/VXUICanvas.h"

class LobbyManager;

// An item's tooltip, the ranking placeholder or a tip over the current screen. Each is a state of the lobby.
class InfoPopup : public VXUICanvas {
public:
    explicit InfoPopup(LobbyManager& root) : m_root(root) {}

    void doButtonShowSmallItemInfo(int id);
    void drawSmallItemInfo();
    void doHideSmallItemInfo() { hidePopup(0, true, false); }

    void doShowRanking();
    void drawRanking();
    void doShowTip(int number, bool remember);
    void drawShowTip();
    void doButtonHideInfo() { hidePopup(-1, true, false); }

private:
    void open();
    void coverScreen(bool paintScreen);
    void drawItemText(int object, std::string_view text, float fontSize, int rgb, float width);

    LobbyManager& m_root;
    StateId m_savedState;
    StateId m_tipSavedState;
    int m_item = 0;
    float m_textScroll = 0;
    VXAnimationInfo* m_tipAni = nullptr;
};
