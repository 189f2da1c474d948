#pragma once

#include <array>

// The data ids whose behaviour is wired into the code. The tables must use them for nothing else.

namespace unitId {

// Army units
inline constexpr int paratrooper = 1014; // drops in; dies when its time is up
inline constexpr int stormCaller = 1015; // its effect attack has art of its own
inline constexpr int medic = 1016;       // its second attack heals a teammate
inline constexpr int companion = 1021;   // summoned with an entrance; dies when its time is up
inline constexpr int phoneBooth = 1601;
inline constexpr int summonedWall = 1602;
inline constexpr int fieldMedic = 1803;
inline constexpr int reinforcement = 1809; // summoned anywhere in the hit area

// Placed by the stage itself
inline constexpr int walker = 10001;
inline constexpr int secondWalker = 10002;
inline constexpr int thirdWalker = 10004;
inline constexpr int eventGate = 15003;

// Zombies
inline constexpr int bomber = 10003; // is gone after its first attack
inline constexpr int faller = 10021;
inline constexpr int parasite = 10022;
inline constexpr int splitter = 10023; // this, the carrier and the two bloaters split when they die
inline constexpr int carrier = 10030;
inline constexpr int leaper = 10035; // the leapers jump onto a unit in their second attack
inline constexpr int burrower = 10045;
inline constexpr int risenBurrower = 10046;
inline constexpr int secondLeaper = 10047;
inline constexpr int runningBomber = 10055; // is gone after its second attack
inline constexpr int stalker = 10067;       // the stalkers cannot be targeted while they walk
inline constexpr int zombieHealer = 10073;
inline constexpr int secondStalker = 10096;
inline constexpr int summonedDigger = 10127;
inline constexpr int bloater = 10134;
inline constexpr int secondBloater = 10136;
inline constexpr int leapingBoss = 11009;
inline constexpr int secondLeapingBoss = 12007;
inline constexpr int subGate = 15002;
inline constexpr int enemyStormCaller = 19006;

// Built, placed or split by the unit owner
inline constexpr int shieldHero = 3; // stops straight shots while it casts a skill
inline constexpr int citizen = 1501;
inline constexpr int secondCitizen = 1502;
inline constexpr int secondPhoneBooth = 1808;
inline constexpr int digger = 10020; // the diggers rise from the ground ahead of the army
inline constexpr int secondDigger = 10125;
inline constexpr int splitterPiece = 10024;
inline constexpr int carrierPiece = 10031;
inline constexpr int bloaterPiece = 10135;
inline constexpr int truck = 10032;
inline constexpr int glider = 10036; // flies in across the screen
inline constexpr int infectedCitizen = 10043;
inline constexpr int secondInfectedCitizen = 10044;
inline constexpr int plainAttacker = 10054; // has only its first attack
inline constexpr int stomper = 10075;       // lands with a blow
inline constexpr int hatchling = 10118;     // comes out of an effect
inline constexpr int dropStone = 10148;
inline constexpr int fallingEgg = 10174;
inline constexpr int fallingSpider = 10175;
inline constexpr int subwayBossTruck = 12001;
inline constexpr int escapeBoss = 12012;
inline constexpr int worldBoss = 17001;
inline constexpr std::array walkingBlockers{10034, 10052, 10053, 10087, 10105};
inline constexpr std::array bossTrucks{11002, 11011, 11020, subwayBossTruck, 16001};
inline constexpr std::array bossesWithOneSkill{11004, 11012, 13004};

// With a class of their own, or made by one that has
inline constexpr int cop = 1007;
inline constexpr int secondCop = 1804;
inline constexpr int tutorialZombie = 10001;
inline constexpr int turnedCitizen = 10002;
inline constexpr int tanker = 10052;
inline constexpr int secondTanker = 10053;
inline constexpr int stowaway = 10056; // rides in the trucks, with the carrier and its piece
inline constexpr int fanZombie = 10105;
inline constexpr int pierrot = 10115;
inline constexpr int spider = 10171;
inline constexpr int egg = 10173;
inline constexpr std::array chargers{10128, 10129, 10130};

// Structures
inline constexpr int myGate = 6001;
inline constexpr int frontBarricade = 6002;
inline constexpr int backBarricade = 6003;
inline constexpr int gateGuard = 6004;
inline constexpr int secondGateGuard = 6005;
inline constexpr int cannon = 6006;
inline constexpr int turret = 6008;
inline constexpr int electricZone = 6009;
inline constexpr int gasZone = 6010;
inline constexpr int zombieWall = 10149;
inline constexpr int enemyGate = 15001;

} // namespace unitId

namespace skillId {
inline constexpr int thrownEffect = 2004;
inline constexpr int channelled = 2005;
inline constexpr int heroCopy = 2019;
} // namespace skillId

constexpr bool isAnyOf(auto value, auto... candidates) {
    return ((value == candidates) || ...);
}
