/*
 * Keeps the recruit offers and the points that pay for redrawing them. A shuffle spends one point
 * and draws new offers, while procRecruit() gives points back one at a time as the refill stamp
 * ages. Remaining times are worked out from stored stamps on each request, so nothing has to tick
 * between calls. Loading either restores this state or sets up and saves a first one.
 */
#include "Game/data/RecruitInfo.h"

#include "Game/data/GameTables.h"
#include "Game/data/Notifications.h"
#include "Game/data/Ratio.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/save/SaveFile.h"
#include "content/strings/player.h"
#include "content/tables/recruit.h"
#include "engine/core/Containers.h"
#include "engine/platform/LocalNotification.h"

#include <algorithm>

namespace {

constexpr std::uint8_t fileVersion = 1;
constexpr int offerSeconds = app::secondsPerHour;

std::int64_t secondsLeft(int period, const _FILETIME& start) {
    // Stops at 0 once the period is over; a stamp in the future makes the wait longer than the
    // period.
    return std::max<std::int64_t>(0, period - gametime::secondsSince(start));
}

} // namespace

RecruitInfo::RecruitInfo(UserDataManagerBase& user) : Stat(RecruitStat::Count), m_user(user) {
    init();
}

void RecruitInfo::init() {
    reset();
    set(RecruitStat::PointLimit, pointLimit);
    set(RecruitStat::Points, 1);
    m_refillStamp = gametime::dayAgo();
}

// Slots are written by number and read back the same way, so reordering them would give old files'
// values new meanings.
SaveWriter RecruitInfo::encode() const {
    SaveWriter file(fileVersion);
    for (int slot = 0; slot < slotCount(); ++slot)
        file.writeSint32(getInt(slot));
    file.writeStamp(m_refillStamp);
    for (const _FILETIME& stamp : m_offerStamps)
        file.writeStamp(stamp);
    return file;
}

void RecruitInfo::decode(SaveReader& file) {
    // Negative values load as 0, and the point limit is then set from the constant, whatever the
    // file held.
    for (int slot = 0; slot < slotCount(); ++slot)
        set(slot, std::max(file.readSint32(), 0));
    set(RecruitStat::PointLimit, pointLimit);
    m_refillStamp = file.readStamp();
    for (_FILETIME& stamp : m_offerStamps)
        stamp = file.readStamp();
    // If either saved unit can't be found, all offers are redrawn without spending a point.
    if (!m_user.findUnit(getInt(RecruitStat::Unit)) || !m_user.findUnit(getInt(RecruitStat::Unit + 1)))
        drawOffers();
}

bool RecruitInfo::save() {
    return m_user.saveFile(m_user.getSaveFileName(SAVE_FILE_NAME), encode());
}

bool RecruitInfo::load() {
    if (m_user.loadFile(m_user.getSaveFileName(SAVE_FILE_NAME), [this](SaveReader& file) { decode(file); }))
        return true;
    // The single point that init() grants is there for this first shuffle to spend.
    init();
    doShuffle();
    save();
    return false;
}

void RecruitInfo::doShuffle() {
    if (!canRecruit())
        return;
    // The refill clock stands still while the points are full, and starts with the spend that ends that.
    if (points() == pointLimit)
        m_refillStamp = app::FTGetNow();
    add(RecruitStat::Points, -1);
    drawOffers();
}

void RecruitInfo::drawOffers() {
    const VXExcel& candidates = tables().m_recruit;
    for (int offer = 0; offer < offerCount; ++offer) {
        // A draw of -1 makes an empty row that tests false, so the slot keeps its unit, price and
        // stamp.
        if (const DataRow row{candidates, drawWeightedRow(candidates, table::recruit::weight)}) {
            set(RecruitStat::Unit + offer, row[table::recruit::unit]);
            set(RecruitStat::JewelPrice + offer, row[table::recruit::jewelPrice]);
            m_offerStamps[offer] = app::FTGetNow();
        }
        set(RecruitStat::FreeTries + offer, freeTries);
        set(RecruitStat::Recruited + offer, 0);
    }
}

void RecruitInfo::procRecruit() {
    if (get(RecruitStat::Points) < get(RecruitStat::PointLimit) && getRemainTime() == 0) {
        add(RecruitStat::Points, 1);
        // Moves on by one period instead of to the present, so surplus time still counts: after
        // 2.5 periods, two calls add two points and half a period remains.
        m_refillStamp = app::FTAddSec(m_refillStamp, secondsPerPoint);
        save();
    }
}

// Cancelling first means that no old reminder stays pending when the points are full or
// notifications are off.
void RecruitInfo::rescheduleNotification() const {
    VX::LocalNotification::cancel(notification::recruitPoints);
    const int missing = getInt(RecruitStat::PointLimit) - std::max(points(), 0);
    if (m_user.m_options.pushNotification && missing > 0) {
        VX::LocalNotification::show(uiText(str::player::recruitPointsFull), missing * secondsPerPoint,
                                    notification::recruitPoints);
    }
}

std::int64_t RecruitInfo::getRemainTime() const {
    return secondsLeft(secondsPerPoint, m_refillStamp);
}

// An offer number outside the array answers 0, the same as an offer whose hour has run out.
std::int64_t RecruitInfo::getSlotRemainTime(int offer) const {
    const _FILETIME* drawn = elementAt(m_offerStamps, offer);
    return drawn ? secondsLeft(offerSeconds, *drawn) : 0;
}
