#pragma once

#include "engine/graphics/VXUICanvas.h"

// TODO(#6): all of it.
class LobbyTitle : public VXUICanvas {};
