#pragma once

#include "Game/units/Bullet.h"
#include "Game/units/SlotPool.h"

// Owns the battle's projectiles and the animation that most of them are drawn with.
class BulletManager {
public:
    static constexpr int maxBullets = 50;

    BulletManager() = default;
    BulletManager(const BulletManager&) = delete;
    BulletManager& operator=(const BulletManager&) = delete;
    ~BulletManager();

    void init();
    void release();
    void removeAll();

    // Null when every slot is taken.
    Bullet* findEmtpy() { return m_bullets.take(); }
    void checkOwner(const Player* unit);
    void calDrawOrder();
    void paint();

    VXAnimationInfo* m_ani = nullptr;
    SlotPool<Bullet, maxBullets> m_bullets;

private:
    SlotList<maxBullets> m_drawList;
};
