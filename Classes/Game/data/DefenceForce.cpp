/*
 * Runs a squad through its construction, its hourly gold and its boost, one frame at a time. The
 * gold is worked out from the opening time on each count and not added up, so the countdown only
 * decides when to count again.
 */
#include "Game/data/DefenceForce.h"

#include "Game/data/Animations.h"
#include "Game/data/GameTime.h"
#include "engine/graphics/VXGraphics.h"

#include <algorithm>

namespace {

constexpr float constructionSeconds = 300;
constexpr float boostRestSeconds = 180;

std::int64_t secondsOpen(const DefenceForce& squad) {
    // A clock that was set back gives zero and not negative gold.
    return std::max<std::int64_t>(0, gametime::secondsSince(squad.m_openTime));
}

} // namespace

VXAnimationInfo* PostFigure::animation() const {
    return findOrLoadAnimation(aniName);
}

DefenceForce::DefenceForce() : Stat(SquadStat::Count) {}

void DefenceForce::init() {
    reset();
    m_unit = nullptr;
    m_hero = nullptr;
    m_heroSlot = -1;
    m_building = false;
    m_buildCountdown = 0;
}

bool DefenceForce::proc() {
    const float frameTime = VXGraphics::Instance()->m_frameTime;
    if (!isOpen()) {
        procConstruction(frameTime);
        return false;
    }
    m_goldCountdown -= frameTime;
    const bool hourIsUp = m_goldCountdown < 0;
    if (hourIsUp) {
        m_goldCountdown = m_goldPeriod;
        getCanEarnGold();
    }
    procBoost(frameTime);
    return hourIsUp;
}

void DefenceForce::procConstruction(float frameTime) {
    if (m_building && (m_buildCountdown -= frameTime) < 0) {
        m_building = false;
        set(SquadStat::Open, 1);
    }
}

void DefenceForce::procBoost(float frameTime) {
    // The countdown runs only while both flags are set, so the rest time stored below is not
    // counted down here.
    if (m_boostOn && m_boostArmed && (m_boostCountdown -= frameTime) < 0) {
        m_boostFactor = 1;
        m_boostCountdown = boostRestSeconds;
        m_boostOn = m_boostArmed = false;
    }
}

const std::string& DefenceForce::getCanEarnGold() {
    // Only full hours pay: 9000 seconds are 2 hours, so a rate of 100 gives 200, unless the cap is
    // lower.
    const std::int64_t hours = secondsOpen(*this) / app::secondsPerHour;
    m_earnedGold = std::min(get(SquadStat::GoldPerHour) * hours, get(SquadStat::GoldCap));
    m_earnedGold.setString();
    return m_earnedGold.displayText();
}

void DefenceForce::doOpen() {
    m_buildPhase = false;
    m_building = true;
    m_buildCountdown = constructionSeconds;
    m_openingTicker.reset(VXTicker::once);
    m_openTime = app::FTGetNow();
    m_goldCountdown = m_goldPeriod;
    getCanEarnGold();
}

void DefenceForce::resumeGoldCountdown() {
    // After 9000 seconds, 1800 of the current hour are gone and 1800 remain.
    m_goldCountdown = hour - static_cast<float>(secondsOpen(*this) % app::secondsPerHour);
}
