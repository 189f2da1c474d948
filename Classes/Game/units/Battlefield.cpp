/*
 * Gives the units of a battle one place to ask about it and act on it. The functions fetch the
 * installed link afresh and pass on the question, camera move or effect, so nothing here holds
 * state. Sounds and random numbers go straight to the engine. Only the box around a floating text
 * is worked out here, from the animation's layout and the font in force.
 */
#include "Game/units/Battlefield.h"

#include "Game/data/links/Installed.h"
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

BattlefieldLink& battle() {
    return links::installedOrSilent<BattlefieldLink>();
}

void setBattle(BattlefieldLink* link) {
    links::install(link);
}

PlayerManager& units() {
    return *battle().units();
}

MapView& map() {
    return *battle().map();
}

bool isFighting() {
    return battle().isFighting();
}

bool isHeroBattle() {
    return battle().mode() == BattleMode::HeroBattle;
}

bool isDuel() {
    return isAnyOf(battle().mode(), BattleMode::HeroBattle, BattleMode::NoGauges, BattleMode::Skirmish);
}

// The three duel modes and two more; in the others, such as NormalStage or Subway, this is false.
bool searchesEveryFrame() {
    return isDuel() || isAnyOf(battle().mode(), BattleMode::UnitBattle, BattleMode::NoCannon);
}

// As drawn at the point at the current animation size.
rt::Rect floatingTextBox(const FloatingText& floating) {
    VXGraphics& g = *VXGraphics::Instance();
    VXAnimationInfo* ani = floating.ani;
    const VXAniObjInfo* object = ani ? ani->findObject(floating.row, floating.frame, floating.textObject) : nullptr;
    const ANIPARAM* param = object ? ani->findParam(object->param) : nullptr;
    // Without the animation, the object or its parameters the box is empty, but still centred on
    // the point.
    if (!param)
        return floating::centredOn(floating.point, {});
    const float size = g.m_aniState.size;
    // The font is set before the text is measured, since its size decides the width.
    const ScopedFont sized(&g, param->x / naturalTextSize * size);
    // A ticker's draw leaves the sized offset in the current pose.
    const rt::Vec2 offset = floating.posed ? object->current.position : object->stored.position * size;
    const rt::Size text = g.getStringLen(floating.text);
    // The plate gives the least size: with a plate 40 wide, a text 50 wide and a size of 1.5 the
    // box is 60 wide.
    return floating::centredOn(floating.point + offset, {std::max(text.width, floating.plate.width * size),
                                                         std::max(text.height, floating.plate.height * size)});
}

VXAnimationInfo* hudAni() {
    return battle().hudAni();
}

VXAnimationInfo* hitAni() {
    const FXManager* effects = battle().effects();
    return effects ? effects->m_hitAni : nullptr;
}

FX* addEffect(VXAnimationInfo* ani, int row, rt::Vec2 pos, float size) {
    FXManager* effects = battle().effects();
    return effects ? effects->playOnce(ani, row, pos, size) : nullptr;
}

FX* addNamedEffect(VXAnimationInfo* own, int rowValue, rt::Vec2 pos, float size) {
    // Row -3 plays row 3 of `own` and 3 plays row 3 of the default animation, so row 0 of `own`
    // cannot be named.
    return addEffect(rowValue < 0 ? own : nullptr, std::abs(rowValue), pos, size);
}

FX* addTimedEffect(int row, rt::Vec2 pos, float seconds) {
    FXManager* effects = battle().effects();
    return effects ? effects->addFX(FXKind::Normal, nullptr, row, seconds, pos, 1, false) : nullptr;
}

void moveCamera(const ANIFRAME& frame, float loadScale) {
    battle().moveCamera(frame, loadScale);
}

void playSound(int id) {
    VXSound::Instance()->playEffect(std::to_string(id) + ".mp3");
}

int roll(int min, int max) {
    return VXRandomUtility::getRandomIntValue(min, max);
}

} // namespace battlefield
