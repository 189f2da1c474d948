#pragma once

#include "engine/graphics/VXUICanvas.h"

// The zombie lab's board; its state is a ZombieLabView. TODO(#6): all of it.
class LobbyZombieLab : public VXUICanvas {};
