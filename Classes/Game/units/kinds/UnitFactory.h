#pragma once

#include <memory>

class Player;

// The one place that knows which id is built as which class. Null stands for a plain unit, which comes from the pool.
// The unit owner initialises, places and lists what it gets.
namespace unitFactory {

// By an id of the zombie table, other than an enemy hero's.
std::unique_ptr<Player> makeZombie(int id, int level);
// By the id of an army unit of the soldier sub-kind.
std::unique_ptr<Player> makeSoldier(int id);
std::unique_ptr<Player> makeStructure(int id);

} // namespace unitFactory
