/*
 * Gives battle effects slots from a fixed pool and paints them through four lists of slot numbers,
 * one for each layer. The lists are rebuilt from the flags of the effects, not updated as effects
 * come and go, so a new effect has no place in them until calDrawOrder runs. In a frame
 * downLayerFXPaint therefore has to come first, since the other paints go by the lists it leaves.
 */
#include "Game/units/FXManager.h"

#include "Game/data/UserDataManager.h"
#include "Game/units/Battlefield.h"
#include "Game/units/Player.h"
#include "content/art/hit_fx/blasts.h"
#include "engine/graphics/ScopedState.h"

namespace {

constexpr std::string_view hitAniName = "hit_fx";
constexpr std::string_view lowHitAniName = "hit_fx_low";

} // namespace

FXManager::~FXManager() {
    release();
}

void FXManager::init() {
    release();
    m_fx.fill();
    VXGraphics* g = VXGraphics::Instance();
    m_hitAni = g->loadAniData(userData().m_options.lowGraphics ? lowHitAniName : hitAniName, g->m_scale);
    // Whoever looks it up by name gets the one of this graphics level.
    if (m_hitAni)
        m_hitAni->name = hitAniName;
}

void FXManager::release() {
    // Effects added without an animation play m_hitAni, so they have to go before it is freed.
    removeAll();
    // Nulled as it is freed, so release can run again, as it does from init and the destructor.
    if (m_hitAni)
        VXGraphics::Instance()->freeAniData(std::exchange(m_hitAni, nullptr), true);
}

void FXManager::removeAll() {
    m_fx.freeAll();
    calDrawOrder();
}

FX* FXManager::addFX(FXKind kind, VXAnimationInfo* ani, int row, float life, std::optional<rt::Vec2> pos, float scale,
                     bool followOwner) {
    // Only the default animation has the vortex row; the same row number in a caller's animation
    // leaves the kind alone.
    if (!ani) {
        ani = m_hitAni;
        if (row == art::hitFx::vortex::row)
            kind = FXKind::Vortex;
    }
    if (!ani || (kind != FXKind::GenOnScreen && !ani->findRow(row)))
        return nullptr;

    FX* effect = findEmtpy();
    if (effect)
        effect->init(kind, ani, row, life, pos, scale, followOwner);
    return effect;
}

FX* FXManager::getFX(int) const {
    return m_normalList.size() > 0 ? m_fx[*m_normalList.begin()] : nullptr;
}

void FXManager::deleteFX(const Player* owner) {
    // Searches the normal layer as last sorted; effects of this owner in other layers stay.
    for (const int slot : m_normalList) {
        if (m_fx[slot] && m_fx[slot]->m_owner == owner)
            m_fx.free(slot);
    }
    calDrawOrder();
}

void FXManager::checkPlayer(const Player* unit) {
    calDrawOrder();
    m_fx.forEach([unit](int, FX& effect) {
        if (effect.m_owner == unit)
            effect.m_owner = nullptr;
        if (effect.m_linked == unit)
            effect.m_linked = nullptr;
    });
}

FXManager::Layer& FXManager::layerOf(const FX& effect) {
    // The first flag set decides: down goes before UI, and UI before screen.
    if (effect.m_downLayer)
        return m_downList;
    if (effect.m_uiLayer)
        return m_uiList;
    return effect.m_screenLayer ? m_screenList : m_normalList;
}

void FXManager::calDrawOrder() {
    for (Layer* layer : {&m_normalList, &m_downList, &m_uiList, &m_screenList})
        layer->clear();
    m_fx.forEach([this](int slot, const FX& effect) { layerOf(effect).add(slot); });
}

void FXManager::downLayerFXPaint() {
    calDrawOrder();
    if (!userData().m_options.lowGraphics) {
        m_fx.paint(m_downList);
        return;
    }
    for (const int slot : m_downList)
        m_fx.free(slot);
}

void FXManager::paint() {
    const ScopedAniSize sized(VXGraphics::Instance(), battlefield::map().m_mapScale);
    m_fx.paint(m_normalList);
}
