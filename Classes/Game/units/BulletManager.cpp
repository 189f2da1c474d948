/*
 * Looks after the battle's projectiles and the animation they share. init has to run before the
 * first launch, as shots without art of their own take m_ani; paint rebuilds the draw list from
 * the slots in use and then draws it.
 */
#include "Game/units/BulletManager.h"

#include "Game/units/Player.h"
#include "engine/graphics/VXGraphics.h"

namespace {

constexpr std::string_view sharedAniName = "cannonball";

} // namespace

BulletManager::~BulletManager() {
    release();
}

void BulletManager::init() {
    release();
    VXGraphics* g = VXGraphics::Instance();
    m_ani = g->loadAniData(sharedAniName, g->m_scale);
    m_bullets.fill();
}

void BulletManager::release() {
    // Shots go first, since they may point at the animation freed next.
    removeAll();
    if (m_ani)
        VXGraphics::Instance()->freeAniData(std::exchange(m_ani, nullptr));
}

void BulletManager::removeAll() {
    m_bullets.freeAll();
    m_drawList.clear();
}

void BulletManager::checkOwner(const Player* unit) {
    m_bullets.forEach([unit](int, Bullet& bullet) {
        if (bullet.m_owner == unit)
            bullet.m_owner = nullptr;
    });
}

void BulletManager::calDrawOrder() {
    m_drawList.clear();
    m_bullets.forEach([this](int slot, const Bullet&) { m_drawList.add(slot); });
}

void BulletManager::paint() {
    calDrawOrder();
    m_bullets.paint(m_drawList);
}
