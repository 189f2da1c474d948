#pragma once

#include "Game/units/FX.h"
#include "Game/units/SlotPool.h"

// Owns the battle's effects and paints them in layers.
class FXManager {
public:
    static constexpr int maxEffects = 200;

    FXManager() = default;
    FXManager(const FXManager&) = delete;
    FXManager& operator=(const FXManager&) = delete;
    ~FXManager();

    // Loads the default hit animation for the graphics level.
    void init();
    void release();
    void removeAll();

    // A null animation is the default one, and a scale of 0 is 1. Null when every slot is taken or there is no such
    // row. The effect shows from the next sorting on.
    FX* addFX(FXKind kind, VXAnimationInfo* ani, int row, float life, std::optional<rt::Vec2> pos, float scale,
              bool followOwner);
    // A normal effect that plays its row once at a point of the map.
    FX* playOnce(VXAnimationInfo* ani, int row, rt::Vec2 pos, float scale = 1) {
        return addFX(FXKind::Normal, ani, row, FX::playOnce, pos, scale, false);
    }
    FX* findEmtpy() { return m_fx.take(); }
    // The first effect of the normal layer, whatever the index.
    FX* getFX(int) const;
    void deleteFX(const Player* owner);
    void checkPlayer(const Player* unit);

    // Sorts the effects into their layers.
    void calDrawOrder();
    // The first of a frame's paints: it also sorts.
    void downLayerFXPaint();
    void paint();
    void uILayerFXPaint() { m_fx.paint(m_uiList); }
    void screenLayerFXPaint() { m_fx.paint(m_screenList); }

    VXAnimationInfo* m_hitAni = nullptr;
    SlotPool<FX, maxEffects> m_fx;

private:
    using Layer = SlotList<maxEffects>;

    Layer& layerOf(const FX& effect);

    Layer m_normalList;
    Layer m_downList;
    Layer m_uiList;
    Layer m_screenList;
};
