#include "Game/units/Battlefield.h"

#include "Game/battle/GameManager.h"
#include "Game/battle/InGameUI.h"
#include "Game/battle/MapManager.h"
#include "Game/units/FXManager.h"
#include "Game/units/FloatingText.h"
#include "Game/units/UnitIds.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/core/VXSound.h"
#include "engine/graphics/ScopedState.h"
#include "engine/graphics/VXAnimationInfo.h"
#include "engine/graphics/VXGraphics.h"

#include <algorithm>

namespace battlefield {

namespace {

constexpr float zoomUnit = 1000;
constexpr int noHold = -1;

} // namespace

PlayerManager& units() {
    return *gameManager().m_playerManager;
}

MapManager& map() {
    return *gameManager().m_mapManager;
}

bool isFighting() {
    return gameManager().state() >= BattleState::Playing;
}

bool isHeroBattle() {
    return gameManager().mode() == BattleMode::HeroBattle;
}

bool isDuel() {
    return isAnyOf(gameManager().mode(), BattleMode::HeroBattle, BattleMode::NoGauges, BattleMode::Skirmish);
}

bool searchesEveryFrame() {
    return isDuel() || isAnyOf(gameManager().mode(), BattleMode::UnitBattle, BattleMode::NoCannon);
}

// As drawn at the point at the current animation size.
rt::Rect floatingTextBox(const FloatingText& floating) {
    VXGraphics& g = *VXGraphics::Instance();
    VXAnimationInfo* ani = floating.ani;
    const VXAniObjInfo* object = ani ? ani->findObject(floating.row, floating.frame, floating.textObject) : nullptr;
    const ANIPARAM* param = object ? ani->findParam(object->param) : nullptr;
    if (!param)
        return floating::centredOn(floating.point, {});
    const float size = g.m_aniState.size;
    const ScopedFont sized(&g, param->x / naturalTextSize * size);
    // A ticker's draw leaves the sized offset in the current pose.
    const rt::Vec2 offset = floating.posed ? object->current.position : object->stored.position * size;
    const rt::Size text = g.getStringLen(floating.text);
    return floating::centredOn(floating.point + offset, {std::max(text.width, floating.plate.width * size),
                                                         std::max(text.height, floating.plate.height * size)});
}

VXAnimationInfo* hudAni() {
    return InGameUI::Instance()->m_gameUiAni;
}

VXAnimationInfo* hitAni() {
    const auto& effects = gameManager().m_fxManager;
    return effects ? effects->m_hitAni : nullptr;
}

FX* addEffect(VXAnimationInfo* ani, int row, rt::Vec2 pos, float size) {
    const auto& effects = gameManager().m_fxManager;
    return effects ? effects->playOnce(ani, row, pos, size) : nullptr;
}

FX* addNamedEffect(VXAnimationInfo* own, int rowValue, rt::Vec2 pos, float size) {
    return addEffect(rowValue < 0 ? own : nullptr, std::abs(rowValue), pos, size);
}

FX* addTimedEffect(int row, rt::Vec2 pos, float seconds) {
    const auto& effects = gameManager().m_fxManager;
    return effects ? effects->addFX(FXKind::Normal, nullptr, row, seconds, pos, 1, false) : nullptr;
}

void moveCamera(const ANIFRAME& frame, float loadScale) {
    const auto amount = static_cast<float>(frame.value(FrameValue::CameraAmount));
    const float duration = toSeconds(frame.value(FrameValue::CameraDuration));
    const int hold = frame.value(FrameValue::CameraHold);
    switch (static_cast<CameraEvent>(frame.value(FrameValue::CameraEvent))) {
    case CameraEvent::ZoomAndHold:
        return map().setZoom(ZoomKind::In, amount / zoomUnit, duration,
                             hold == noHold ? MapManager::noReturn : toSeconds(hold));
    case CameraEvent::Zoom: return map().setZoom(ZoomKind::Out, amount / zoomUnit, duration, MapManager::noReturn);
    case CameraEvent::Shake: return map().setShake(loadScale * amount, duration);
    }
}

void playSound(int id) {
    VXSound::Instance()->playEffect(std::to_string(id) + ".mp3");
}

int roll(int min, int max) {
    return VXRandomUtility::getRandomIntValue(min, max);
}

} // namespace battlefield
