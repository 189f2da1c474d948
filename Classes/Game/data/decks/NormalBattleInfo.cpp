/*
 * Keeps one mode's deck as parallel arrays over the slots. m_slotIndex and m_slotVariant are what
 * gets saved, and m_slotUnit is derived from the indices. init must set the size before a file is
 * loaded. Removal and loading end in setSlot, which checks the indices, finds the units again and
 * renews count and power, while addSlot leaves that to its caller.
 */
#include "Game/data/decks/NormalBattleInfo.h"

#include "Game/data/UserDataManagerBase.h"
#include "Game/data/WorldInfo.h"
#include "Game/data/save/SaveFile.h"
#include "Game/data/units/PlayerInfo.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int statCount = 3;
constexpr std::uint8_t fileVersion = 2;
constexpr std::uint8_t sixSlotVersion = 1;
constexpr int slotsOfOldFiles = 6;

} // namespace

NormalBattleInfo::NormalBattleInfo(UserDataManagerBase& user, std::string_view fileName)
    : Stat(statCount), m_fileName(fileName), m_user(user) {
    resetDamageRank();
}

// The clamp keeps the slots inside the fixed arrays of maxSlots entries. The size must be set
// before reset, which fills its arrays by it.
void NormalBattleInfo::init(int slotCount) {
    m_slotSize = std::clamp(slotCount, 0, maxSlots);
    m_slotDamage.resize(m_slotSize);
    m_deckPos.resize(m_slotSize);
    m_deckTargetPos.resize(m_slotSize);
    m_viewTicker.resize(m_slotSize);
    reset();
}

void NormalBattleInfo::reset() {
    m_slotCount = 0;
    m_totalPower = 0;
    m_totalPower.setString();
    m_slotUnit.assign(m_slotSize, nullptr);
    m_slotSeen.assign(m_slotSize, nullptr);
    m_slotPlayer.assign(m_slotSize, nullptr);
    m_slotLinkedPlayer.assign(m_slotSize, nullptr);
    m_slotIndex.assign(m_slotSize, emptySlot);
    m_slotVariant.assign(m_slotSize, 0);
    m_viewValue.assign(m_slotSize, -1);
    m_viewFlag.assign(m_slotSize, 0);
    for (VXTicker& ticker : m_viewTicker)
        ticker.reset(VXTicker::once);
    m_rankingList.clear();
    m_myRanking = {};
}

void NormalBattleInfo::setSlot() {
    m_slotCount = 0;
    for (int slot = 0; slot < m_slotSize; ++slot) {
        int& index = m_slotIndex[slot];
        const PlayerInfo* unit = m_user.unitAt(index);
        // Only earlier slots are searched, so the first of two equals stays: 5, 5, 2 becomes 5,
        // -1, 2. An index for which unitAt finds nothing is kept but not counted.
        const bool isDuplicate = std::count(m_slotIndex.begin(), m_slotIndex.begin() + slot, index) > 0;
        if (index < 0 || isDuplicate || (unit && !unit->isHave()))
            index = emptySlot;
        m_slotUnit[slot] = m_user.unitAt(index);
        m_slotCount += m_slotUnit[slot] ? 1 : 0;
    }
    getTotalPower();
}

bool NormalBattleInfo::addSlot(PlayerInfo* unit) {
    const auto free = std::ranges::find(m_slotIndex, emptySlot);
    // The list position must lead back to this same unit, because the position is what gets saved.
    if (!unit || free == m_slotIndex.end() || m_user.unitAt(unit->m_listIndex) != unit)
        return false;
    *free = unit->m_listIndex;
    m_slotUnit[free - m_slotIndex.begin()] = unit;
    return true;
}

void NormalBattleInfo::removeSlot(const PlayerInfo* unit) {
    if (const int slot = getSlotIdx(unit); slot != emptySlot) {
        m_slotIndex[slot] = emptySlot;
        m_slotPlayer[slot] = nullptr;
        m_slotLinkedPlayer[slot] = nullptr;
    }
    setSlot();
}

int NormalBattleInfo::getSlotIdx(const PlayerInfo* unit) const {
    for (int slot = 0; unit && slot < m_slotSize; ++slot) {
        if (m_slotUnit[slot].get() == unit)
            return slot;
    }
    return emptySlot;
}

int NormalBattleInfo::isInSlot(const PlayerInfo* unit) const {
    const int slot = getSlotIdx(unit);
    return slot != emptySlot ? m_slotVariant[slot] : -1;
}

PlayerInfo* NormalBattleInfo::getSlot(int slot) {
    if (slot < 0 || slot >= m_slotSize || m_slotIndex[slot] == emptySlot || !m_slotUnit[slot])
        return nullptr;
    // The grade is set on the unit itself, so a deck that holds it in another grade must set it
    // again.
    m_slotUnit[slot]->setGrade(m_slotVariant[slot]);
    return m_slotUnit[slot];
}

// Reports a change once, since it then remembers the present units. Swapping two units counts too.
bool NormalBattleInfo::checkChangeSlot() {
    if (std::ranges::equal(m_slotUnit, m_slotSeen, {}, &WeakPtr<PlayerInfo>::get, &WeakPtr<PlayerInfo>::get))
        return false;
    m_slotSeen = m_slotUnit;
    return true;
}

bool NormalBattleInfo::save() {
    return m_user.saveFile(m_user.getSaveFileName(m_fileName), encode());
}

bool NormalBattleInfo::load() {
    return m_user.loadFile(m_user.getSaveFileName(m_fileName), [this](SaveReader& file) { decode(file); });
}

SaveWriter NormalBattleInfo::encode() const {
    SaveWriter file(fileVersion);
    writeSlots(file);
    return file;
}

void NormalBattleInfo::decode(SaveReader& file) {
    // Files of the old version hold six slots, so reading more would run past their data. The
    // remaining slots keep their values.
    readSlots(file, file.version() == sixSlotVersion ? std::min(slotsOfOldFiles, m_slotSize) : m_slotSize);
}

void NormalBattleInfo::writeSlots(SaveWriter& file) const {
    for (int slot = 0; slot < m_slotSize; ++slot) {
        file.writeSint32(m_slotIndex[slot]);
        file.writeSint32(m_slotVariant[slot]);
    }
}

void NormalBattleInfo::readSlots(SaveReader& file, int count) {
    for (int slot = 0; slot < count; ++slot) {
        // Read in its own statement because C++ does not fix the order in which arguments are
        // evaluated, and the index comes first in the file.
        const int index = file.readSint32();
        restoreSlot(slot, index, file.readSint32());
    }
    setSlot();
}

// A stored index of -7 becomes -1, and a grade out of range becomes 0. The base stats are worked
// out again once the grade is set.
void NormalBattleInfo::restoreSlot(int slot, int index, int variant) {
    m_slotIndex[slot] = std::max(index, emptySlot);
    m_slotVariant[slot] = variant >= 0 && variant < gradeCount ? variant : 0;
    if (PlayerInfo* unit = m_user.unitAt(index)) {
        unit->setGrade(m_slotVariant[slot]);
        unit->calBaseStat();
    }
}

const VXInteger& NormalBattleInfo::getTotalPower() {
    m_totalPower = 0;
    for (const PlayerInfo* unit : m_slotUnit) {
        if (unit)
            m_totalPower += unit->getPower();
    }
    m_totalPower.setString();
    return m_totalPower;
}

std::uint64_t NormalBattleInfo::getRankingScore() {
    using namespace deckscore;
    const int count = std::min(m_slotSize, deckscore::maxSlots);
    const std::uint64_t powerCode = std::clamp<std::int64_t>((getTotalPower() / powerUnit).getInt64(), 0, maxPowerCode);
    // The power takes the high bits, so it decides the order before the slots do. Slot 0 sits in
    // the lowest bits.
    std::uint64_t score = powerCode << slotBits * count;
    for (int slot = 0; slot < count; ++slot) {
        const int index = m_slotIndex[slot];
        // An index equal to firstListed gives 0, while an empty slot gives all ones.
        const std::uint64_t code = index < firstListed ? slotMask : (index - firstListed) & slotMask;
        score |= code << slotBits * slot;
    }
    return score;
}

void NormalBattleInfo::setSlotOpen() {
    const auto& stages = m_user.m_worlds->currentZone().deckSlotStage;
    // This research counts even before it is opened.
    const LabInfo* research = m_user.research(BattleResearch::DeckSlots);
    const int slotsByResearch = research ? research->effect() : 0;
    for (int slot = 0; slot < std::min<int>(m_slotSize, stages.size()); ++slot) {
        // A threshold of 9 is labelled 10 and met at a best stage of 9. With a research effect of
        // 2, the first two slots are open at any stage.
        m_slotLabel[slot] = std::to_string(stages[slot] + 1);
        m_slotOpen[slot] = slot < slotsByResearch || m_user.bestStage() >= stages[slot];
    }
}

// Runs every frame on an order that is nearly sorted, and unlike a library's stable sort allocates nothing.
void NormalBattleInfo::calDamageRank() {
    if (!m_user.m_options.showBattleInfo)
        return;
    // Insertion sort with a strict comparison, so equal damages keep their order. Damages 10, 30,
    // 20 turn the order 0, 1, 2 into 1, 0, 2 and then 1, 2, 0.
    for (int sorted = 1; sorted < m_slotSize; ++sorted) {
        for (int at = sorted; at > 0 && m_slotDamage[m_rankOrder[at - 1]] < m_slotDamage[m_rankOrder[at]]; --at)
            std::swap(m_rankOrder[at - 1], m_rankOrder[at]);
    }
}

void NormalBattleInfo::resetDamageRank() {
    std::iota(m_rankOrder.begin(), m_rankOrder.end(), 0);
    for (VXInteger& damage : m_slotDamage) {
        damage = 0;
        damage.setString();
    }
}
