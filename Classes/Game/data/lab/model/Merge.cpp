/*
 * Merges zombies two by two, whether paired here or handed in directly. Automatic pairs are picked
 * by checkCanAutoMergeZombie(), walk toward each other in m_pendingMerges, and end in
 * doMergeZombie(). That function either summons or raises the first zombie, which survives, while
 * the second is destroyed unless it rises as a twin. Pairs may lose a member while walking, so
 * they are checked again before use.
 */
#include "Game/data/GameTables.h"
#include "Game/data/Ratio.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/links/Neighbours.h"
#include "content/tables/base_data.h"
#include "engine/graphics/VXGraphics.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float pairWalkSeconds = 2;
constexpr float pairWalkRate = 2;

// A merge result below this level may rise once more by research.
constexpr int extraLevelLimit = 3;
constexpr int tutorialFeverRaises = 3;

constexpr float pushDepth = 380;
constexpr float pushedLeastDepth = 382;
constexpr float pushFalloff = 5;
constexpr float pushStrength = 0.05f;
constexpr float pushSeconds = 1;

// Has to come after any doUpgrade(), which would put the zombie back to standing.
void showMerge(ZombieLabOneZombieInfo& zombie) {
    zombie.m_doorTicker.reset(VXTicker::once);
    zombie.m_mergeTicker.reset(VXTicker::once);
    zombie.m_state = ZombieLabOneZombieInfo::State::Merged;
}

} // namespace

LightningBolt ZombieLabInfo::getLightningBolt() {
    constexpr float margin = 189.0f / 1136;
    const VXGraphics* g = VXGraphics::Instance();
    // On a screen 1136 wide the bolt runs from x 189 to 947, at half the height.
    return {{g->m_width * margin, g->m_height / 2}, {g->m_width * (1 - margin), g->m_height / 2}};
}

Player* ZombieLabInfo::findPlayerInGame(const Zombie* zombie, bool want) const {
    return want && zombie ? neighbour::battle().findLabUnit(*zombie) : nullptr;
}

// Not a mere check: true means that a pair has been set walking. Lower levels go first, so a floor
// of 2, 1, 2, 1 pairs the two ones. Zombies at the summon level or above are not paired here.
bool ZombieLabInfo::checkCanAutoMergeZombie() {
    const Zombie* dragged = neighbour::labFloor().draggedZombie();
    for (int level = 0; level < summonLevel; ++level) {
        Zombie* first = nullptr;
        for (const auto& zombie : m_floor) {
            if (zombie->level() != level || !zombie->isIdle() || zombie.get() == dragged)
                continue;
            if (first) {
                startPair(*first, *zombie);
                return true;
            }
            first = zombie.get();
        }
    }
    return false;
}

void ZombieLabInfo::startPair(Zombie& first, Zombie& second) {
    // With automatic line-up the second walks to the first, which stays put; otherwise they meet
    // halfway, so x 100 and 300 meet at 200.
    const rt::Vec2 meeting = m_user.m_options.autoLineUp ? first.m_pos : (first.m_pos + second.m_pos) * 0.5f;
    first.startMove(Zombie::State::WalkingToPartner, meeting, pairWalkSeconds);
    second.startMove(Zombie::State::WalkingToPartner, meeting, pairWalkSeconds);
    m_pendingMerges.push_back({&first, &second, getLightningBolt()});
}

void ZombieLabInfo::procAutoMergeZombies() {
    // The index stays when a pair is finished, because the erase moves the next pair into its
    // place.
    for (std::size_t index = 0; index < m_pendingMerges.size();) {
        if (walkPair(m_pendingMerges[index]))
            finishPair(index);
        else
            ++index;
        arragePos();
    }
}

// True once the two have met, or one of them has been merged by hand meanwhile.
bool ZombieLabInfo::walkPair(ZombieLabAutoMerge& pair) {
    if (!pair.isIntact())
        return true;
    // Both must be eased on each frame; joined in one condition, the first could keep the second
    // from moving. They started with the same time, so the first one's result speaks for both.
    pair.second->ease(pairWalkRate);
    return pair.first->ease(pairWalkRate);
}

void ZombieLabInfo::finishPair(std::size_t index) {
    // A copy, since the entry is erased before the merge and a reference to it would not survive
    // that.
    const ZombieLabAutoMerge pair = m_pendingMerges[index];
    m_pendingMerges.erase(m_pendingMerges.begin() + static_cast<std::ptrdiff_t>(index));
    if (pair.isIntact()) {
        neighbour::labFloor().addMergeInfoEffect(MergeLabel::AutoMerge, *pair.first.get());
        doMergeZombie(pair.first, pair.second);
    }
    // Whoever was not merged, as when the tutorial refuses, must be free to be picked up again.
    for (Zombie* zombie : {pair.first.get(), pair.second.get()}) {
        // A zombie that did merge is in another state by now and is left alone, so its merge
        // animation goes on.
        if (zombie && zombie->m_state == Zombie::State::WalkingToPartner)
            zombie->stand();
    }
}

bool ZombieLabAutoMerge::isIntact() const {
    constexpr auto walking = ZombieLabOneZombieInfo::State::WalkingToPartner;
    return first && second && first->m_state == walking && second->m_state == walking;
}

// Null pointers and a zombie dropped on itself are ignored. The level of a alone decides between
// summoning and an ordinary merge.
void ZombieLabInfo::doMergeZombie(Zombie* a, Zombie* b) {
    using enum firstTutorial::Row;
    const auto inFirstTutorial = [] {
        return inTutorial() && neighbour::battle().tutorial().number == firstTutorial::script;
    };
    if (!a || !b || a == b)
        return;
    // The first tutorial permits merging at these four steps and refuses it at the others.
    if (inFirstTutorial() &&
        std::ranges::none_of(std::array{firstMerge, secondMerge, fever, summonMerge}, inTutorialAt))
        return;

    const bool joined = m_user.m_options.joinLabUnits;
    // Looked up before the merge, because b may be destroyed in it and could then no longer be
    // used for the search.
    const LabUnitPair units{findPlayerInGame(a, joined), findPlayerInGame(b, joined)};
    if (a->level() >= summonLevel)
        summon(*a, *b, units);
    else
        mergeOrdinary(*a, *b, units);

    if (inFirstTutorial() && (inTutorialAt(firstMerge) || inTutorialAt(secondMerge)))
        neighbour::battle().advanceTutorial();
}

void ZombieLabInfo::mergeOrdinary(Zombie& a, Zombie& b, LabUnitPair units) {
    const bool bothStay = raiseMerged(a, b);
    for (Zombie* zombie : {&a, &b}) {
        // A zombie caught at the door must leave the queue, or the door code would go on walking
        // it in.
        std::erase(m_doorQueue, zombie);
        showMerge(*zombie);
    }
    if (!bothStay)
        destroyZombie(&b);
    if (!m_user.m_options.autoLineUp)
        pushAwayFrom(a);
    arragePos();

    m_user.updateMainQuest(eAchieveType::Merge, 1);
    m_user.updateDailyQuest(eDailyQuestType::Merge, 1);
    m_user.save();
    if (labUnitsFight())
        neighbour::battle().mergeLabUnits(units, a, bothStay ? &b : nullptr);
}

// True when b has risen too, and stays.
bool ZombieLabInfo::raiseMerged(Zombie& a, Zombie& b) {
    a.doUpgrade();
    if (inTutorialAt(firstTutorial::fever)) {
        // Up to three further raises, stopping one below the summon level so that this merge
        // cannot reach it.
        for (int raises = 0; raises < tutorialFeverRaises && a.level() < summonLevel - 1; ++raises)
            a.doUpgrade();
        return false;
    }
    // The chance is that of the level just reached, not the one the two had before. A twin ends
    // the matter, so it never gets an extra level as well.
    if (snorterSucceeds(a.level())) {
        b.doUpgrade();
        neighbour::labFloor().addMergeInfoEffect(MergeLabel::Twin, a);
        return true;
    }
    if (!inTutorial())
        tryExtraLevel(a);
    return false;
}

void ZombieLabInfo::tryExtraLevel(Zombie& merged) {
    if (merged.level() == summonLevel && rollChance(tables().baseData(table::baseData::specialJumpChance))) {
        merged.doUpgrade();
        PlayerInfo* card = m_user.findUnit(army::topLabZombie);
        if (card && neighbour::lobby().isZombieLabShown())
            neighbour::lobby().showSummon(*card);
    } else if (merged.level() < extraLevelLimit && LabInfo::isUnlocked(m_user.research(LabResearch::ExtraMergeLevel)) &&
               rollChance(getInt(LabStat::ExtraLevelChance))) {
        merged.doUpgrade();
        neighbour::labFloor().addMergeInfoEffect(MergeLabel::ExtraLevel, merged);
    }
}

// Moves idle zombies away from the merged one, the nearer the further. Those at or below the push
// depth are left in place.
void ZombieLabInfo::pushAwayFrom(const Zombie& merged) {
    for (const auto& zombie : m_floor) {
        if (zombie.get() == &merged || !zombie->isIdle() || zombie->m_pos.y <= floorLine(pushDepth))
            continue;
        const rt::Vec2 away = zombie->m_pos - merged.m_pos;
        // On a screen 1000 high, a distance of 100 gives 1000 - 500 = 500 and a push of 25; beyond
        // 200 the force is negative and nothing moves.
        const float force = VXGraphics::Instance()->m_height - pushFalloff * std::hypot(away.x, away.y);
        if (force < 0)
            continue;
        // For two zombies on the same spot the angle is 0, so the push goes to the right.
        const float angle = std::atan2(away.y, away.x);
        rt::Vec2 target = neighbour::labFloor().checkPos(zombie->m_pos + rt::Vec2{std::cos(angle), std::sin(angle)} *
                                                                             (pushStrength * force));
        // Applied after checkPos(), which may change the height. The least depth lies just above
        // the push depth, so a pushed zombie stays among those that can be pushed again.
        target.y = std::max(target.y, floorLine(pushedLeastDepth));
        zombie->startMove(Zombie::State::FastMove, target, pushSeconds);
    }
}
