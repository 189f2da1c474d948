#pragma once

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

} // namespace unitId

namespace skillId {
inline constexpr int thrownEffect = 2004;
inline constexpr int channelled = 2005;
inline constexpr int heroCopy = 2019;
} // namespace skillId

constexpr bool isAnyOf(auto value, auto... candidates) {
    return ((value == candidates) || ...);
}
