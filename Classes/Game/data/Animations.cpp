/*
 * Serves a repeated name from the graphics object's cache and loads it only once missing.
 */
#include "Game/data/Animations.h"

#include "engine/graphics/VXGraphics.h"

VXAnimationInfo* findOrLoadAnimation(std::string_view name) {
    VXGraphics* g = VXGraphics::Instance();
    VXAnimationInfo* cached = g->findAnimation(name);
    return cached ? cached : g->loadAniData(name, g->m_scale);
}
