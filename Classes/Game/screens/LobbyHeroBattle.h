#pragma once

#include "engine/graphics/VXUICanvas.h"

// TODO(#8): all of it.
class LobbyHeroBattle : public VXUICanvas {};
