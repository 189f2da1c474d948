#pragma once

class DataRow;
class Player;
class PlayerInfo;

// Gives a freshly initialised unit its hit schedules, its skills and their cool-downs.
namespace loadout {

void equipHero(Player& hero, const PlayerInfo& info);
void equipArmy(Player& unit, const PlayerInfo& info);
void equipEnemy(Player& enemy, const PlayerInfo& info, const DataRow& row, bool isEnemyHero);
// The opening and the strike of the first attack, on the rows of zombies and soldiers.
void bindFirstAttack(Player& unit);
// A hero casts its unlocked skills by itself only while it plays automatically.
void restartHeroSkills(Player& hero);

} // namespace loadout
