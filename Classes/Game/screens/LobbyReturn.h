#pragma once

#include "Game/lobby/LobbyScreen.h"
#include "Game/lobby/RowList.h"
#include "Game/screens/homecoming/ReturnOffer.h"

#include <optional>

struct CostumeInfo;

enum class ReturnView { None = -1, Page, AreaChoice };

// The hero's page: the rewards for account levels, the return to the early stages, and the costumes.
// Its state is a ReturnView. The sources are in homecoming/.
class LobbyReturn : public LobbyScreen {
public:
    // The page (Page.cpp)

    void init() override;
    void setState(StateId view) override;
    void setScroll();
    void drawMain(bool active) override;
    void drawSelectArea(bool active);
    // Scrolls to the costumes.
    void doButtonCostume();
    static void doButtonClose();

    // Level rewards, returns and costumes (Deals.cpp)

    void checkAccountLevelReward();
    void doButtonGetLevelReward();

    void setReturnReward();
    static int getJewelRetunPrice();
    void doButtonReturn();
    void doButtonReturnJewelPopup();
    void doButtonReturnJewel();
    void doShowSelectArea();
    void doButtonSelectArea(ReturnArea area);
    void doButtonHideSelectArea() { hidePopup(-1, true, false); }
    void doButtonReturnOk() { confirmReturn(false); }
    void doButtonReturnJewelOk();
    void doReturn(bool doubled);

    void doButtonSelectCostume(int index) { m_selection = index; }
    void doButtonChangeCostume(bool byAd);
    void doChangeCostume();
    void doAdChangeCostume();

private:
    static constexpr int jewelReturn = 0;
    static constexpr int plainReturn = 1;

    struct LevelReward {
        int level = 0;
        int item = 0;
        VXInteger amount;
    };

    // Each draws one block of the page from its top, and returns the top of the next.
    rt::Vec2 drawProfile(rt::Vec2 top, const ButtonOptions& onPage);
    rt::Vec2 drawOffer(rt::Vec2 top, const ButtonOptions& onPage);
    void drawWardrobe(rt::Vec2 top, const ButtonOptions& onPage);
    void drawHero(rt::Vec2 point);
    void drawReturnButtons(rt::Vec2 top, const ButtonOptions& onPage);
    void drawCostumeButtons(rt::Vec2 top, const ButtonOptions& onPage);
    void drawCostumeCards(rt::Vec2 top, const ButtonOptions& onPage);

    bool isLevelRewardDue() const;
    void confirmReturn(bool doubled);
    const CostumeInfo& selectedCostume() const;
    static int levelForCostume(int index);
    void wearSelectedCostume(bool fromAd) const;

    RowList m_page;
    VXTicker m_heroTicker;
    ReturnOffer m_offer;
    std::optional<LevelReward> m_levelReward; // none once all have been taken
    // A costume's index, and during a return its kind. Later worlds save that kind as their area.
    int m_selection = 0;
    ReturnArea m_area = ReturnArea::Graveyard;
};
