/*
 * Picks the class that plays a unit id and returns a new object of it, owned by the caller. There
 * are separate lookups for zombies, soldiers and structures, and nothing is kept between calls. A
 * lookup answers null for an id it does not name, so the caller has to handle that case. The
 * objects come back without id, side or place; PlayerManager::addEnemy, for one, calls init and
 * sets the side afterwards.
 */
#include "Game/units/kinds/UnitFactory.h"

#include "Game/units/UnitIds.h"
#include "Game/units/kinds/PlayerBossMetroEscape.h"
#include "Game/units/kinds/PlayerBossTruck.h"
#include "Game/units/kinds/PlayerCannon.h"
#include "Game/units/kinds/PlayerCop.h"
#include "Game/units/kinds/PlayerDropStone.h"
#include "Game/units/kinds/PlayerElectricZone.h"
#include "Game/units/kinds/PlayerEventZombieGate.h"
#include "Game/units/kinds/PlayerFanZombie.h"
#include "Game/units/kinds/PlayerGasZone.h"
#include "Game/units/kinds/PlayerGate.h"
#include "Game/units/kinds/PlayerGuildBoss.h"
#include "Game/units/kinds/PlayerInfectionPerson.h"
#include "Game/units/kinds/PlayerPhoneBooth.h"
#include "Game/units/kinds/PlayerPierrot.h"
#include "Game/units/kinds/PlayerSchoolBus.h"
#include "Game/units/kinds/PlayerSpider.h"
#include "Game/units/kinds/PlayerSpiderEgg.h"
#include "Game/units/kinds/PlayerSubZombieGate.h"
#include "Game/units/kinds/PlayerTruck.h"
#include "Game/units/kinds/PlayerTurret.h"
#include "Game/units/kinds/PlayerWall.h"
#include "Game/units/kinds/PlayerZombie65.h"
#include "Game/units/kinds/PlayerZombieTanker.h"
#include "Game/units/kinds/PlayerZombieWall.h"

#include <algorithm>

namespace unitFactory {

std::unique_ptr<Player> makeZombie(int id, int level) {
    // The two id lists are searched before the switch, so an id found in them never reaches a case
    // label. An id in both lists would become a boss truck.
    if (std::ranges::count(unitId::bossTrucks, id) > 0)
        return std::make_unique<PlayerBossTruck>();
    if (std::ranges::count(unitId::chargers, id) > 0)
        return std::make_unique<PlayerZombie65>();

    switch (id) {
    // Of the classes built here, only this one takes the level in its constructor.
    case unitId::truck: return std::make_unique<PlayerTruck>(level);
    case unitId::infectedCitizen:
    case unitId::secondInfectedCitizen: return std::make_unique<PlayerInfectionPerson>();
    case unitId::tanker:
    case unitId::secondTanker: return std::make_unique<PlayerZombieTanker>();
    case unitId::fanZombie: return std::make_unique<PlayerFanZombie>();
    case unitId::pierrot: return std::make_unique<PlayerPierrot>();
    case unitId::dropStone: return std::make_unique<PlayerDropStone>();
    // Both ids share a class because they differ in how they arrive, which
    // PlayerManager::stageEntrance decides by id.
    case unitId::spider:
    case unitId::fallingSpider: return std::make_unique<PlayerSpider>();
    case unitId::egg:
    case unitId::fallingEgg: return std::make_unique<PlayerSpiderEgg>();
    case unitId::escapeBoss: return std::make_unique<PlayerBossMetroEscape>();
    case unitId::subGate: return std::make_unique<PlayerSubZombieGate>();
    case unitId::eventGate: return std::make_unique<PlayerEventZombieGate>();
    case unitId::worldBoss: return std::make_unique<PlayerGuildBoss>();
    default: return nullptr;
    }
}

std::unique_ptr<Player> makeSoldier(int id) {
    switch (id) {
    case unitId::cop:
    case unitId::secondCop: return std::make_unique<PlayerCop>();
    // These labels come from another set of ids than the cops above. Their values must all differ,
    // or the switch does not compile.
    case army::bus:
    case army::secondBus: return std::make_unique<PlayerSchoolBus>();
    default: return nullptr;
    }
}

std::unique_ptr<Player> makeStructure(int id) {
    switch (id) {
    // One class serves both sides. Nothing here tells the object which gate it is, so the side
    // must come from the caller.
    case unitId::myGate:
    case unitId::enemyGate: return std::make_unique<PlayerGate>();
    case unitId::cannon: return std::make_unique<PlayerCannon>();
    case unitId::turret: return std::make_unique<PlayerTurret>();
    case unitId::electricZone: return std::make_unique<PlayerElectricZone>();
    case unitId::gasZone: return std::make_unique<PlayerGasZone>();
    case unitId::zombieWall: return std::make_unique<PlayerZombieWall>();
    case unitId::summonedWall: return std::make_unique<PlayerWall>();
    case unitId::phoneBooth:
    case unitId::secondPhoneBooth: return std::make_unique<PlayerPhoneBooth>();
    default: return nullptr;
    }
}

} // namespace unitFactory
