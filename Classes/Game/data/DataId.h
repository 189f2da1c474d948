#pragma once

// One int names every unit, skill and item; its range selects the table that describes it.

enum class DataKind {
    Hero = 1,
    Army = 2,
    Zombie = 3,
    EnemyHero = 4, // no id has this kind; the zombie table marks enemy heroes with it
    Upgrade = 5,
    Base = 6,
    ActiveSkill = 7,
    PassiveSkill = 8,
    EtcSkill = 9,
    Reserved700000 = 10,
    ExtraItem = 11,
    Reserved80000 = 12,
    Reserved90000 = 13,
    Reserved100000 = 14,
    Reserved200000 = 15,
    Currency = 16,
    Reserved400000 = 17,
    Reserved500000 = 18,
    Reserved600000 = 19,
    Reserved10100000 = 20,
    Reserved10200000 = 21,
    Reserved10300000 = 22,
};

inline constexpr int noId = -1;

// Where each table's range begins.
namespace firstId {
inline constexpr int hero = 0;
inline constexpr int army = 1000;
inline constexpr int activeSkill = 2000;
inline constexpr int passiveSkill = 3000;
inline constexpr int etcSkill = 5000;
inline constexpr int base = 6000;
inline constexpr int zombie = 10000;
inline constexpr int upgrade = 20000;
inline constexpr int extraItem = 60000;
inline constexpr int currency = 300000;
} // namespace firstId

namespace item {
inline constexpr int gold = 300001;
inline constexpr int jewel = 300002;
inline constexpr int sapphire = 300003;
inline constexpr int unitStone = 300004;
inline constexpr int soulStone = 300005;
inline constexpr int cell = 300006;
inline constexpr int serum = 300007;
inline constexpr int honorCoin = 300008;
inline constexpr int recruitPoint = 300009;
inline constexpr int zombieStone = 300010;
inline constexpr int skillStone = 300011;
inline constexpr int storedZombie = 300012;
inline constexpr int goldenKey = 300013;
} // namespace item

// The battle contents that open by account level. The last three have no place of their own yet, only records.
namespace battleContent {
inline constexpr int boss = 100'000;
inline constexpr int stage = 110'000;
inline constexpr int camp = 125'000;
inline constexpr int reserved126000 = 126'000;
inline constexpr int arena = 130'000;
inline constexpr int guild = 140'000;
inline constexpr int reserved190000 = 190'000;
inline constexpr int reserved195000 = 195'000;
} // namespace battleContent

// Army units that the rules of the player's data single out.
namespace army {
inline constexpr int firstLabZombie = 1002; // level k of the lab fights as this id + k
inline constexpr int topLabZombie = 1012;
inline constexpr int firstStarter = 1020;
inline constexpr int secondStarter = 1026;
inline constexpr int firstWeekGift = 1037;  // given on the second day
inline constexpr int secondWeekGift = 1051; // given on the sixth day
inline constexpr int bus = 1503;
inline constexpr int secondBus = 1504;
} // namespace army

DataKind dataKindOf(int id);
