#pragma once

#include "Game/data/units/PlayerInfo.h"
#include "Game/units/Buff.h"
#include "engine/core/WeakPtr.h"
#include "runtime/Geometry.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class Player;
class PlayerHero;
class PlayerItem;
class PlayerMine;
class VXFloat;
class VXGraphics;
struct VXAnimationInfo;

struct DRAW_ENTRY {
    int slot = 0;
    int y = 0;
};

// Owns every unit of one battle: it spawns them, lists them by side and depth, paints them and removes them.
// The sources are in manager/, one for each group below.
class PlayerManager {
public:
    static constexpr int maxPlayers = 150;
    static constexpr int maxAnimations = 150;
    // Some kinds, such as those that skills summon or the lab sends, are only asked for when they come. Keeping their
    // art for a few stages after its last use spares them a reading in the middle of each fight.
    static constexpr int artKeptForStages = 3;
    static constexpr int startingPoolSize = 50;
    // m_myFront while no unit of the user's lives.
    static constexpr float noMyFront = -9999;

    // A place on the battle map; none lets the spawn choose.
    using Place = std::optional<rt::Vec2>;

    enum class BoxVariant { PhoneBox, Second, Third };
    // How many lanes the units of a hero battle spread over; any other number counts as four.
    enum class HeroBattleLayout { One = 1, Two = 2, Three = 3, Four = 4 };

    // Slots, pool and animations (Pool.cpp)

    PlayerManager();
    PlayerManager(const PlayerManager&) = delete;
    PlayerManager& operator=(const PlayerManager&) = delete;
    ~PlayerManager();

    void init();
    // Empties the field and drops every link to its units. The pool and the animations stay.
    void releasePlayer();
    // A pooled unit that is not in use; the pool grows when there is none.
    Player* findEmptyPlayer();
    void initDummyPlayer(int count);
    void addEmptyPlayer();
    // Deletes the pooled units that are not on the field.
    void removeDummyPlayer();
    // Takes the unit off the field at once, without what follows from a death.
    void removePlayer(Player* unit);
    // Loads it on first use. Null when that fails, or when as many kinds as the owner keeps are loaded.
    VXAnimationInfo* getPlayerAni(std::string_view name);
    // What is asked for from now on was not foreseen by the set-up of the stage, which a load of the battle does.
    void startFight();
    // Starts the next stage on the same field: `askForArt` sets it up and asks for all that it foresees through
    // getPlayerAni. Then the art goes that this stage does not ask for, but a kind that a fight has once asked for
    // unforeseen keeps its art until no stage has asked for it in `artKeptForStages`. So a long run of stages holds
    // what the coming one needs, and not every kind since the battle was loaded. Only on an empty field: a released
    // slot may take another animation, under the feet of a unit from before.
    void renewArt(const std::function<void()>& askForArt);

    // Spawning (Spawning.cpp, Enemies.cpp, Structures.cpp). With the field full, an id that is unknown or an animation
    // that is missing, a spawn gives null and changes nothing.

    Player* addHero(const PlayerInfo* info, Place pos, bool automatic, bool enemySide);
    Player* addHero(int id, int level, Place pos, bool automatic);
    Player* addArmy(const PlayerInfo* info, Place pos, bool enemySide);
    Player* addArmy(int id, int level, Place pos, bool enemySide, int grade);
    Player* addEnemy(int id, int level, float multiplier, Place pos = {});
    // The kinds that a unit of this kind puts onto the field in the course of a fight: what it splits into, what it
    // carries.
    static std::vector<int> kindsBroughtBy(int id);
    Player* addBarricade(int id, int level, bool enemySide);
    PlayerMine* addMine(const VXInteger& attack, const SkillInfo* skill, VXAnimationInfo* ani, int row, rt::Vec2 pos);
    PlayerItem* addItem(int id, rt::Vec2 pos, int value);
    Player* addHuman(int /*id*/, int /*level*/, rt::Vec2) { return nullptr; }
    Player* addGuardModePlayer(DataKind type, int id, float x);
    // Sets the unit with the definition's id up anew.
    Player* updatePlayer(const PlayerInfo* info, rt::Vec2 pos, bool automatic);

    // A height on the lane, below and above its centre in turn.
    float getGenPosY();
    // A height that depends on the number of spawns so far, and leaves that number alone.
    float getGenPosY2() const;
    float getGenPosYInHeroBattle(int index, HeroBattleLayout layout) const;

    // The frame (Frame.cpp). The lists hold from one calDrawOrder to the next; a new unit is in none of them.

    void calDrawOrder();
    void prePaint();
    void paint();
    void postPaint();
    void drawPlayerHP();
    void drawPlayerMapPos();

    // The targetable units of a side, the one furthest forward first.
    std::span<Player* const> enemies() const { return std::span(m_enemyList).first(m_enemyCount); }
    std::span<Player* const> myUnits() const { return std::span(m_myList).first(m_myCount); }
    std::span<Player* const> side(bool enemySide) const { return enemySide ? enemies() : myUnits(); }
    std::span<Player* const> opponentsOf(bool enemySide) const { return side(!enemySide); }

    // Null past the end of the list.
    Player* getEnemy(int index) const;
    Player* getHero(int index) const;
    Player* getItem(int index) const;
    Player* getPlayer(int index) const;

    Player* findNearbyPlayer(const Player* unit, bool toEnemies) const;
    Player* findRndPlayer(const Player* unit, bool toEnemies) const;
    // Makes units, effects, projectiles and the blocker lists forget a unit that is leaving.
    void checkTarget(const Player* unit);

    // Passive skills (Passives.cpp)

    void calHeroPassiveStat(Player* unit);
    static void calPassiveStat(const PlayerInfo* info, bool enemySide, Player* unit);
    static void calPassiveStat(const PlayerHero* hero, Player* unit);
    static void calPassiveSkill(const BuffInfo* buff, Player* unit);
    static void calPassiveSkillStat(const BuffInfo* buff, Stat* stats);

    // The teams of each mode (Teams.cpp)

    void addMyTeamForNormalBattle();
    void addPlayerForGuildBossBattle();
    // Whether the opponent has a unit in this bout.
    bool addPlayerForHeroBattle();
    bool addMyTeamForHeroBattle(float x, int place);
    bool addEnemyForHeroBattle(float x, int place);
    void setHeroAutoPlay(bool on);

    // The units take no touches.
    void touchPressEvent(float, float, int) {}
    void touchReleaseEvent(float, float, int) {}
    void touchMoveEvent(float, float, int) {}

    // Null is a free slot.
    std::array<Player*, maxPlayers> m_players{};

    WeakPtr<Player> m_mainHero;
    WeakPtr<Player> m_spareUnitA;
    WeakPtr<Player> m_enemyGate;
    WeakPtr<Player> m_phoneBooth;
    WeakPtr<Player> m_boss;
    WeakPtr<Player> m_myGate;
    WeakPtr<Player> m_guardBus;
    WeakPtr<Player> m_spareUnitB;
    WeakPtr<Player> m_blockerEnemy;
    WeakPtr<Player> m_cannon;
    WeakPtr<Player> m_subGate;

    std::vector<Player*> m_myBlockers;
    std::vector<Player*> m_enemyBlockers;
    std::vector<Player*> m_buses;

    // Scratch records: filled, used and forgotten within one call.
    PlayerInfo m_tmpInfo;
    Buff m_tmpBuff;
    BuffInfo m_tmpBuffInfo;

    int m_drawCount = 0;
    int m_enemyCount = 0;
    int m_myCount = 0;
    int m_itemCount = 0;
    int m_genCount = 0;
    // Units that took a slot since the manager was made.
    std::uint64_t m_spawns = 0;
    float m_clock = 0;
    bool m_orderDirty = false;
    BoxVariant m_boxVariant = BoxVariant::PhoneBox;
    std::vector<std::unique_ptr<Player>> m_pool;
    float m_bossTargetSize = 1;
    float m_enemyFront = 0;
    float m_myFront = noMyFront;

    // Spare: the owner itself uses none of them.
    VXTicker m_ticker;
    std::unique_ptr<VXFloat> m_spareFloat;
    VXInteger m_spareInteger;

private:
    static constexpr int noSlot = -1;

    // What a spawn needs before it may change anything.
    struct Vacancy {
        int slot = noSlot;
        VXAnimationInfo* ani = nullptr;

        explicit operator bool() const { return slot != noSlot && ani; }
    };

    int findFreeSlot() const;
    Vacancy findVacancy(std::string_view aniName);
    // Without a unit of a special kind, a pooled one takes the slot.
    Player& occupy(int slot, std::unique_ptr<Player> special);
    void vacate(int slot);
    void dropFromLists(int slot);

    PlayerInfo& describe(int id, DataKind kind, int level);
    rt::Vec2 heroStart(bool automatic);
    rt::Vec2 armyStart(int id, bool enemySide);
    rt::Vec2 enemyStart();
    void setUpHero(Player& hero, const PlayerInfo& info, bool automatic, bool enemySide);
    void setUpArmy(Player& unit, const PlayerInfo& info, bool enemySide);
    void setUpEnemy(Player& enemy, bool isHero);
    void stageEntrance(Player& enemy);
    float randomBusX() const;
    VXAnimationInfo* structureAni(const PlayerInfo& info);
    void setUpStructure(Player& unit, const PlayerInfo& info, bool enemySide);
    void setUpEnemyGate(Player& gate, bool listAsBlocker);
    Player* addGuardHero(int id, int level);
    Player* addGuardBus(int id, int level);
    Player* addGuardArmy(int id, int level);

    void listUnit(int slot);
    void sortLists();
    void findFrontLines();
    void remove(int slot);
    static int splitPieceOf(int id);
    void spawnSplitPiece(const Player& unit);
    template <typename Visit>
    void forEachDrawn(Visit visit);

    void addDeckToNormalBattle();
    void addLabZombies();
    void addDeckAround(float bossX);

    VXGraphics* m_graphics = nullptr;
    VXAnimationInfo* m_commonHeroAni = nullptr;
    struct KeptArt {
        VXAnimationInfo* ani = nullptr;
        int lastAsked = 0;     // the stage, counted by renewArt
        bool foreseen = false; // by the set-up of that stage
        bool comesUnforeseen = false;
    };
    std::array<KeptArt, maxAnimations> m_art{};
    int m_artStage = 0;
    bool m_settingUp = true;
    // By slot: the units that are not the pool's.
    std::array<std::unique_ptr<Player>, maxPlayers> m_specialUnits;

    std::array<DRAW_ENTRY, maxPlayers> m_drawList{};
    std::array<Player*, maxPlayers> m_enemyList{};
    std::array<Player*, maxPlayers> m_myList{};
    std::array<Player*, maxPlayers> m_itemList{};
};
