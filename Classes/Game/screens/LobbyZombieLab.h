#pragma once

#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/links/LabFloorLink.h"
#include "Game/lobby/LobbyScreen.h"
#include "Game/lobby/LobbyStates.h"

#include <optional>
#include <vector>

// A label that floats up from a zombie, and ends with it.
struct MergeInfoEffect {
    MergeLabel kind = MergeLabel::ExtraLevel;
    float life = 0;
    float y = 0;
    WeakPtr<ZombieLabOneZombieInfo> zombie;
};

// The lobby's home view: the floor on which the player drags one zombie onto another. ZombieLabInfo has the zombies
// and the rules; this lays them out, draws them and takes the touches. Its state is a ZombieLabView.
// The sources are in zombieLab/, one for each group below.
class LobbyZombieLab final : public LobbyScreen, public LabFloorLink {
public:
    using Zombie = ZombieLabOneZombieInfo;

    LobbyZombieLab();
    ~LobbyZombieLab() override;

    // The frame (Frame.cpp)

    void init() override;
    void setState(StateId view) override;
    void setScroll() {}
    void paint() override { drawMain(true); }
    void drawMain(bool active) override;
    void drawDoor(rt::Vec2 offset);
    void drawRoom(rt::Vec2 offset);
    // Starts the tutorial of the first feature that the best stage has newly opened.
    void checkContentsOpen();

    // Where zombies stand (Placement.cpp)

    rt::Vec2 getPos(bool newRow) override;
    rt::Vec2 checkPos(rt::Vec2 point) const override;
    float floorBottom() const override;
    // The floor's back edge, which slopes toward the viewer on both sides.
    float getLimitLeftY(float x) const;
    float getLimitRightY(float x) const;
    void doArrageZombies() override;

    // Drag and drop (Drag.cpp)

    void touchPressEvent(float x, float y, int touch) override;
    void touchMoveEvent(float x, float y, int touch) override;
    void touchReleaseEvent(float x, float y, int touch) override;
    void checkReleaseZombie();
    const Zombie* draggedZombie() const override { return m_dragged; }

    // The zombies and what is drawn on them (Zombies.cpp)

    // Also ends their appearing and merging, so it must run while drawing is off too.
    void drawZombies();
    void drawZombiesDownLayer();
    void addMergeInfoEffect(MergeLabel kind, Zombie& zombie) override;
    void drawMergeInfoEffect();
    void clearMergeInfoEffects() { m_labels.clear(); }

    // The holding tank, the head count, fever and the chest (Controls.cpp)

    void drawAddZombieButton(bool active);
    void doButtonAddZombie();
    void doButtonAddZombieTest();
    void drawPrisonNumber();
    void initFeverGauge() override;
    void drawFeverGauge();
    void drawChestButton(bool active);
    void doButtonOpenChest() override;
    void onChestDealt() override { m_chestTicker.reset(); }
    void drawAutoMergeInfo();
    void drawAutoPrisonInfo();

    // The offer of full auto (FullAuto.cpp)

    void drawAdMergePrison(bool active);
    void doShowAdMergePrison();
    void drawAdMergePrisonAdPopup();
    void doButtonHideAdMergePrisonAdPopup();
    void doButtonAdAutoMergePrison();
    void doAdAutoMergePrison();
    void doButtonJewelAutoMergePrisonPopup();
    void doButtonJewelAutoMergePrison();

    float m_occupancyTarget = 0; // how far the occupancy row is pushed down; the footer sets it

private:
    struct FeverGauge {
        float width = 0;
        float targetWidth = 0;
        bool pulsing = false;
        VXTicker pulseTicker;
        VXTicker tipTicker;
    };

    // The hand that shows a new player what to merge.
    struct MergeHint {
        static constexpr float idleSeconds = 3;

        float delay = idleSeconds;
        float progress = 0;
        VXTicker ticker;
    };

    struct Dial;
    using ZombiePair = std::pair<const Zombie*, const Zombie*>;

    // The player's data makes a new lab whenever it starts anew, so none is kept here.
    static ZombieLabInfo& lab();
    // Design pixels at the screen's scale.
    float px(float length) const;
    // The y that lies so far below the top of the lobby's panel.
    float floorLine(float depth) const;
    rt::Vec2 floorOrigin() const;
    // The share of the way that is left which something easing at this rate covers in this frame.
    float easing(float rate) const;
    float rollShake() const;

    void findAnimations();
    void slideOffersIn();
    void drawBoard(bool active);
    void drawFever();
    void drawBolts(bool active);

    rt::Rect floorRect() const;
    rt::Vec2 clampToFloorRect(rt::Vec2 point) const;
    float columnX(int column, int columns) const;
    rt::Vec2 nextPlaceInLine(bool newRow) const;
    rt::Vec2 randomPlace() const;
    void lineUpOrdinary();
    void lineUpSummoners();
    void sendTo(Zombie& zombie, rt::Vec2 place);
    void stepAside(Zombie& zombie);

    Zombie* pickZombie(rt::Vec2 point) const;
    static void askToMergeUnequal(Zombie& a, Zombie& b);

    void drawDragged(Zombie& zombie);
    void drawZombie(Zombie& zombie, rt::Vec2 shake);
    bool drawBody(Zombie& zombie, int row, rt::Vec2 point, float size);
    void drawAppearing(Zombie& zombie, rt::Vec2 point);
    void drawMerging(Zombie& zombie, rt::Vec2 point);
    void drawAtDoor(Zombie& zombie, rt::Vec2 shake);
    void drawBadge(const Zombie& zombie, rt::Vec2 point);
    void drawMatchMarker(Zombie& zombie);
    static std::optional<ZombiePair> findHintPair();
    void drawMergeHint();

    void drawHoldingTank(rt::Vec2 point);
    void moveFeverGauge();
    void drawDial(const Dial& dial, float& shownSeconds);

    void drawOfferWindow(rt::Vec2 point);
    void drawOfferButtons(rt::Vec2 point);
    void drawOfferTime(rt::Vec2 point);
    static void extendFullAuto(int seconds);

    VXAnimationInfo* m_menuAni = nullptr;
    VXAnimationInfo* m_doorAni = nullptr;
    VXAnimationInfo* m_effectAni = nullptr;
    int m_world = 0;

    WeakPtr<Zombie> m_dragged;
    std::vector<Zombie*> m_drawOrder; // a copy, since a zombie that finishes merging sorts the floor anew
    std::vector<MergeInfoEffect> m_labels;
    MergeHint m_hint;

    float m_tankScale = 1;
    float m_occupancyOffset = 0;
    FeverGauge m_feverGauge;
    // The lab's timers, eased for the eye.
    float m_shownCaptureSeconds = 0;
    float m_shownPlaceSeconds = 0;
    float m_shownMergeSeconds = 0;

    VXTicker m_roomTicker;
    VXTicker m_feverTicker;
    VXTicker m_chestTicker;
    VXTicker m_fullTankTicker;
    VXTicker m_tankHintTicker;
    VXTicker m_offerTicker;
};
