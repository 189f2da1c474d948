/*
 * Keeps the units of a battle and the animations they are drawn with. A unit stands in a slot of
 * m_players, while its object belongs either to m_pool, which reuses plain units, or to
 * m_specialUnits, which destroys it when the slot empties. A spawn goes through findVacancy and
 * occupy, and the caller then initialises the unit; removePlayer takes it out of targets and lists
 * before vacate clears the slot. Animations are shared by name in m_art, and renewArt frees the
 * stale ones.
 */
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"
#include "content/art/common_hero/dust.h"
#include "engine/core/VXFloat.h"
#include "engine/graphics/VXGraphics.h"

#include <algorithm>

namespace {

// Keeps the order of the first `count` entries.
template <typename List, typename Predicate>
void eraseFrom(List& list, int& count, Predicate matches) {
    // The array keeps its size: entries past the new count are leftovers and must not be read.
    count = static_cast<int>(std::remove_if(list.begin(), list.begin() + count, matches) - list.begin());
}

} // namespace

PlayerManager::PlayerManager()
    : m_spareFloat(std::make_unique<VXFloat>()), m_graphics(VXGraphics::Instance()),
      m_commonHeroAni(m_graphics->loadAniData(art::commonHero::name, m_graphics->m_scale)) {
    // Room for every unit, so that a battle's spawns never grow the lists.
    for (std::vector<Player*>* list : {&m_myBlockers, &m_enemyBlockers, &m_buses})
        list->reserve(maxPlayers);
    initDummyPlayer(startingPoolSize);
}

PlayerManager::~PlayerManager() {
    // Units go first, since they may still refer to the animations freed below.
    releasePlayer();
    for (const KeptArt& art : m_art)
        m_graphics->freeAniData(art.ani);
    m_graphics->freeAniData(m_commonHeroAni);
}

void PlayerManager::init() {
    m_genCount = 0;
    initDummyPlayer(startingPoolSize);
    m_myBlockers.clear();
    m_enemyBlockers.clear();
    m_buses.clear();
}

void PlayerManager::releasePlayer() {
    m_drawCount = m_enemyCount = m_myCount = m_itemCount = 0;
    m_myBlockers.clear();
    m_enemyBlockers.clear();
    m_buses.clear();
    for (int slot = 0; slot < maxPlayers; ++slot)
        vacate(slot);
}

// The unit is not marked as used here. When none is spare the pool grows by one; it holds
// pointers, so units already handed out stay where they are.
Player* PlayerManager::findEmptyPlayer() {
    const auto unused = std::ranges::find_if(m_pool, [](const auto& unit) { return !unit->m_bInUse; });
    if (unused != m_pool.end())
        return unused->get();
    addEmptyPlayer();
    return m_pool.back().get();
}

void PlayerManager::initDummyPlayer(int count) {
    for (int i = 0; i < count; ++i)
        addEmptyPlayer();
}

void PlayerManager::addEmptyPlayer() {
    m_pool.push_back(std::make_unique<Player>());
}

void PlayerManager::removeDummyPlayer() {
    std::erase_if(m_pool, [](const auto& unit) { return !unit->m_bInUse; });
}

// The null check matters because a search for null would find an empty slot. The lists are cleaned
// before vacate, as dropFromLists reads the unit's pointer from the slot.
void PlayerManager::removePlayer(Player* unit) {
    const auto entry = std::ranges::find(m_players, unit);
    if (!unit || entry == m_players.end())
        return;
    const int slot = static_cast<int>(entry - m_players.begin());
    checkTarget(unit);
    dropFromLists(slot);
    vacate(slot);
}

// Returns null when the name is new and no entry is left. An entry freed by renewArt has a null
// ani and is filled again here.
VXAnimationInfo* PlayerManager::getPlayerAni(std::string_view name) {
    auto art = std::ranges::find_if(m_art, [&](const KeptArt& kept) { return kept.ani && kept.ani->name == name; });
    if (art == m_art.end()) {
        art = std::ranges::find(m_art, nullptr, &KeptArt::ani);
        if (art == m_art.end())
            return nullptr;
        *art = {m_graphics->loadAniData(name, m_graphics->m_scale)};
    }
    // Art first asked for during set-up stays foreseen for that stage, even if the fight asks
    // again. Art first asked for after startFight is not, and comesUnforeseen then stays set until
    // the entry is freed.
    const bool foreseen = m_settingUp || (art->foreseen && art->lastAsked == m_artStage);
    art->comesUnforeseen = art->comesUnforeseen || !foreseen;
    art->foreseen = foreseen;
    art->lastAsked = m_artStage;
    return art->ani;
}

void PlayerManager::startFight() {
    m_settingUp = false;
}

// The stage number rises before askForArt runs, so whatever the callback does not ask for keeps an
// older number and counts as stale. Stale art that has come unforeseen gets a grace period of
// artKeptForStages, because a fight may want it without notice.
void PlayerManager::renewArt(const std::function<void()>& askForArt) {
    ++m_artStage;
    m_settingUp = true;
    askForArt();
    startFight();
    for (KeptArt& art : m_art) {
        const bool stale = art.lastAsked != m_artStage;
        if (stale && (!art.comesUnforeseen || m_artStage - art.lastAsked > artKeptForStages))
            m_graphics->freeAniData(std::exchange(art, {}).ani);
    }
}

int PlayerManager::findFreeSlot() const {
    const auto entry = std::ranges::find(m_players, nullptr);
    return entry == m_players.end() ? noSlot : static_cast<int>(entry - m_players.begin());
}

// The slot is looked up first, so that no art is loaded for a unit that has nowhere to stand.
PlayerManager::Vacancy PlayerManager::findVacancy(std::string_view aniName) {
    const int slot = findFreeSlot();
    return {slot, slot == noSlot ? nullptr : getPlayerAni(aniName)};
}

// Without a special unit the slot borrows one from the pool, and m_specialUnits holds null there.
Player& PlayerManager::occupy(int slot, std::unique_ptr<Player> special) {
    m_players[slot] = special ? special.get() : findEmptyPlayer();
    m_specialUnits[slot] = std::move(special);
    m_orderDirty = true;
    ++m_spawns;
    return *m_players[slot];
}

// Every link to a unit from outside the lists is a WeakPtr, and ends here.
void PlayerManager::vacate(int slot) {
    // An empty slot is left alone, which lets releasePlayer run over the whole range.
    Player* unit = std::exchange(m_players[slot], nullptr);
    if (!unit)
        return;
    unit->clearWeakPtrs();
    unit->m_ticker.reset();
    unit->m_bInUse = false;
    // This destroys a special unit, so the pointer must not be used afterwards. A pool unit
    // survives and can be found again through m_bInUse.
    m_specialUnits[slot].reset();
    m_orderDirty = true;
}

void PlayerManager::dropFromLists(int slot) {
    const auto isThatUnit = [unit = m_players[slot]](const Player* entry) { return entry == unit; };
    eraseFrom(m_enemyList, m_enemyCount, isThatUnit);
    eraseFrom(m_myList, m_myCount, isThatUnit);
    eraseFrom(m_itemList, m_itemCount, isThatUnit);
    eraseFrom(m_drawList, m_drawCount, [slot](const DRAW_ENTRY& entry) { return entry.slot == slot; });
}
