#pragma once

#include "engine/graphics/VXUICanvas.h"

// TODO(#7): all of it.
class LobbyReturn : public VXUICanvas {};
