/*
 * Lets the player pick up a zombie on the lab floor, drag it and drop it on another to merge the
 * two. A press chooses m_dragged, moves just change its target, which the drawing eases it
 * towards, and a release tests for a merge before letting go. Equal levels merge at once; unequal
 * ones need both to have reached summonLevel, and the player's consent.
 */
#include "Game/battle/DialogueManager.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/PopupManager.h"
#include "Game/screens/LobbyZombieLab.h"
#include "content/strings/prompts.h"

#include <algorithm>

namespace {

constexpr float settleSeconds = 1;

// A zombie that waits for an automatic merge, as either partner, is no target for a drop.
bool isPaired(const ZombieLabInfo& lab, const ZombieLabOneZombieInfo* zombie) {
    return std::ranges::any_of(lab.m_pendingMerges, [&](const ZombieLabAutoMerge& pair) {
        return pair.first.get() == zombie || pair.second.get() == zombie;
    });
}

// A summon would skip one of its steps, and yield a starter in place of the real draw.
bool isInLaterTutorial() {
    return dialogueManager().m_tutorialOn && dialogueManager().m_script != firstTutorial::script;
}

} // namespace

void LobbyZombieLab::touchPressEvent(float x, float y, int) {
    if (m_state != ZombieLabView::Board || lobbyMain().popup() != LobbyPopup::None ||
        PopupManager::Instance()->m_visible || isInLaterTutorial())
        return;
    m_dragged = pickZombie({x, y});
    if (m_dragged) {
        m_dragged->m_state = Zombie::State::Standing;
        m_dragged->m_target = clampToFloorRect({x, y});
    }
}

// In a line-up the rearmost one under the finger; in a crowd the lowest, and of those the foremost.
LobbyZombieLab::Zombie* LobbyZombieLab::pickZombie(rt::Vec2 point) const {
    Zombie* picked = nullptr;
    for (const auto& zombie : lab().m_floor) {
        if (!zombie->canBePickedUp() || !zombie->isCollision(point.x, point.y))
            continue;
        if (userData().m_options.autoLineUp)
            return zombie.get();
        // With <= a later zombie of the same level replaces the earlier one: of levels 5, 3 and 3
        // under the finger, the second 3 is picked.
        if (!picked || zombie->level() <= picked->level())
            picked = zombie.get();
    }
    return picked;
}

void LobbyZombieLab::touchMoveEvent(float x, float y, int) {
    if (m_state == ZombieLabView::Board && m_dragged)
        m_dragged->m_target = checkPos({x, y});
}

void LobbyZombieLab::touchReleaseEvent(float, float, int) {
    if (m_state == ZombieLabView::Board) {
        checkReleaseZombie();
        if (m_dragged && m_dragged->m_state != Zombie::State::Merged) {
            // The zombie settles from where it is drawn, not from the finger, since m_pos trails
            // m_target during a drag.
            m_dragged->startMove(Zombie::State::Move, clampToFloorRect(m_dragged->m_pos), settleSeconds);
            lab().arragePos();
        }
    }
    m_dragged = nullptr;
}

void LobbyZombieLab::checkReleaseZombie() {
    Zombie* dropped = m_dragged;
    if (!dropped)
        return;
    for (const auto& zombie : lab().m_floor) {
        if (zombie.get() == dropped || isPaired(lab(), zombie.get()) || !dropped->isCollisionRect(*zombie))
            continue;
        if (zombie->level() == dropped->level()) {
            lab().doMergeZombie(dropped, zombie.get());
            return;
        }
        // When neither rule fits, the search goes on, as another zombie under the dropped one may
        // still match.
        if (std::min(zombie->level(), dropped->level()) >= ZombieLabInfo::summonLevel) {
            askToMergeUnequal(*dropped, *zombie);
            return;
        }
    }
}

void LobbyZombieLab::askToMergeUnequal(Zombie& a, Zombie& b) {
    PopupManager* popup = PopupManager::Instance();
    // The answer comes later, when either zombie may be gone, hence the weak pointers and the test
    // of both.
    popup->ask(uiText(str::prompts::mixedMergeQuestion), [a = WeakPtr<Zombie>(&a), b = WeakPtr<Zombie>(&b)] {
        if (a && b)
            lab().doMergeZombie(a, b);
    });
    popup->m_title = uiText(str::prompts::mixedMergeTitle);
}
