#pragma once

#include "content/tables/base_unit.h"
#include "content/tables/unit.h"
#include "content/tables/zombie.h"

#include <array>

// The data ids whose behaviour is wired into the code. The tables must use them for nothing else.
// Each is written beside the name of its row, and the build stops if that row's id is another: a row whose id moves
// in its CSV file, or a name that finds the wrong row, fails here. The few without a row are plain numbers.

namespace unitId {

namespace armyRow = table::unit::ids;
namespace zombieRow = table::zombie::ids;
namespace structureRow = table::baseUnit::ids;

// The id, once the row's id is the same; otherwise no constant.
consteval int given(int rowId, int id) {
    if (rowId != id)
        throw rowId; // the row in the table has another id: mend the table or the number
    return id;
}

// Army units
inline constexpr int paratrooper = given(armyRow::paratrooper, 1014); // drops in; dies when its time is up
inline constexpr int stormCaller = given(armyRow::firefighter, 1015); // its effect attack has art of its own
inline constexpr int medic = given(armyRow::medic, 1016);             // its second attack heals a teammate
inline constexpr int companion =
    given(armyRow::pizzaCourier, 1021); // summoned with an entrance; dies when its time is up
inline constexpr int phoneBooth = given(armyRow::phoneBox, 1601);
inline constexpr int summonedWall = given(armyRow::wall, 1602);
inline constexpr int fieldMedic = given(armyRow::orderly, 1803);
inline constexpr int reinforcement = given(armyRow::cadet, 1809); // summoned anywhere in the hit area

// Placed by the stage itself
inline constexpr int walker = given(zombieRow::walker, 10001);
inline constexpr int secondWalker = given(zombieRow::runner, 10002);
inline constexpr int thirdWalker = given(zombieRow::saucepan, 10004);
inline constexpr int eventGate = given(zombieRow::eventGate, 15003);

// Zombies
inline constexpr int bomber = given(zombieRow::bomber, 10003); // is gone after its first attack
inline constexpr int faller = given(zombieRow::brolly, 10021);
inline constexpr int parasite = 10022; // no row
// This, the carrier and the two bloaters split when they die.
inline constexpr int splitter = given(zombieRow::bigOoze, 10023);
inline constexpr int carrier = given(zombieRow::barrel, 10030);
inline constexpr int leaper = given(zombieRow::frogSuit, 10035); // the leapers jump onto a unit in their second attack
inline constexpr int burrower = given(zombieRow::gardener, 10045);
inline constexpr int risenBurrower = given(zombieRow::sunflower, 10046);
inline constexpr int secondLeaper = given(zombieRow::luchador, 10047);
inline constexpr int runningBomber = given(zombieRow::firework, 10055); // is gone after its second attack
inline constexpr int stalker = given(zombieRow::ghost, 10067); // the stalkers cannot be targeted while they walk
inline constexpr int zombieHealer = given(zombieRow::nurse, 10073);
inline constexpr int secondStalker = given(zombieRow::lurker, 10096);
inline constexpr int summonedDigger = given(zombieRow::skeleton, 10127);
inline constexpr int bloater = given(zombieRow::stuntman, 10134);
inline constexpr int secondBloater = given(zombieRow::daredevil, 10136);
inline constexpr int leapingBoss = given(zombieRow::toad, 11009);
inline constexpr int secondLeapingBoss = given(zombieRow::sewerToad, 12007);
inline constexpr int subGate = given(zombieRow::subGate, 15002);
inline constexpr int enemyStormCaller = given(zombieRow::weatherman, 19006);

// Built, placed or split by the unit owner
inline constexpr int shieldHero = 3; // no row; stops straight shots while it casts a skill
inline constexpr int citizen = given(armyRow::escort, 1501);
inline constexpr int secondCitizen = given(armyRow::rearGuard, 1502);
inline constexpr int secondPhoneBooth = given(armyRow::callBox, 1808);
inline constexpr int digger = given(zombieRow::miner, 10020); // the diggers rise from the ground ahead of the army
inline constexpr int secondDigger = given(zombieRow::mole, 10125);
inline constexpr int splitterPiece = given(zombieRow::smallOoze, 10024);
inline constexpr int carrierPiece = given(zombieRow::shorts, 10031);
inline constexpr int bloaterPiece = given(zombieRow::stuntHead, 10135);
inline constexpr int truck = given(zombieRow::truck, 10032);
inline constexpr int glider = given(zombieRow::balloonist, 10036); // flies in across the screen
inline constexpr int infectedCitizen = given(zombieRow::sickMan, 10043);
inline constexpr int secondInfectedCitizen = given(zombieRow::sickWoman, 10044);
inline constexpr int plainAttacker = given(zombieRow::boxer, 10054); // has only its first attack
inline constexpr int stomper = given(zombieRow::sumo, 10075);        // lands with a blow
inline constexpr int hatchling = given(zombieRow::chick, 10118);     // comes out of an effect
inline constexpr int dropStone = given(zombieRow::boulder, 10148);
inline constexpr int fallingEgg = given(zombieRow::fallingEggs, 10174);
inline constexpr int fallingSpider = given(zombieRow::droppingSpider, 10175);
inline constexpr int subwayBossTruck = given(zombieRow::partyBus, 12001);
inline constexpr int escapeBoss = 12012; // no row
inline constexpr int worldBoss = given(zombieRow::worldBoss, 17001);
inline constexpr std::array walkingBlockers{given(zombieRow::doorman, 10034), given(zombieRow::driller, 10052),
                                            given(zombieRow::tunneller, 10053), given(zombieRow::sleepwalker, 10087),
                                            given(zombieRow::fanatic, 10105)};
inline constexpr std::array bossTrucks{given(zombieRow::dustcart, 11002), given(zombieRow::iceCreamVan, 11011),
                                       given(zombieRow::fireEngine, 11020), subwayBossTruck,
                                       given(zombieRow::armouredCar, 16001)};
inline constexpr std::array bossesWithOneSkill{given(zombieRow::champion, 11004), given(zombieRow::ringmaster, 11012),
                                               given(zombieRow::nightRingmaster, 13004)};

// With a class of their own, or made by one that has
inline constexpr int cop = given(armyRow::riotCop, 1007);
inline constexpr int secondCop = given(armyRow::riotGuard, 1804);
inline constexpr int tutorialZombie = given(zombieRow::walker, 10001);
inline constexpr int turnedCitizen = given(zombieRow::runner, 10002);
inline constexpr int tanker = given(zombieRow::driller, 10052);
inline constexpr int secondTanker = given(zombieRow::tunneller, 10053);
inline constexpr int stowaway = given(zombieRow::convict, 10056); // rides in the trucks, with the carrier and its piece
inline constexpr int fanZombie = given(zombieRow::fanatic, 10105);
inline constexpr int pierrot = given(zombieRow::jester, 10115);
inline constexpr int spider = given(zombieRow::spider, 10171);
inline constexpr int egg = given(zombieRow::eggs, 10173);
inline constexpr std::array chargers{given(zombieRow::shopper, 10128), given(zombieRow::bulkBuyer, 10129),
                                     given(zombieRow::bargainHunter, 10130)};

// Structures
inline constexpr int myGate = given(structureRow::gate, 6001);
inline constexpr int frontBarricade = given(structureRow::frontSandbags, 6002);
inline constexpr int backBarricade = 6003; // no row
inline constexpr int gateGuard = given(structureRow::barricade, 6004);
inline constexpr int secondGateGuard = given(structureRow::steelBarricade, 6005);
inline constexpr int cannon = given(structureRow::cannon, 6006);
inline constexpr int turret = given(structureRow::turret, 6008);
inline constexpr int electricZone = given(structureRow::electricFence, 6009);
inline constexpr int gasZone = given(structureRow::gasTrap, 6010);
inline constexpr int zombieWall = given(zombieRow::ambushWall, 10149);
inline constexpr int enemyGate = given(zombieRow::enemyGate, 15001);

} // namespace unitId

namespace skillId {
inline constexpr int thrownEffect = 2004;
inline constexpr int channelled = 2005;
inline constexpr int heroCopy = 2019;
} // namespace skillId

constexpr bool isAnyOf(auto value, auto... candidates) {
    return ((value == candidates) || ...);
}
