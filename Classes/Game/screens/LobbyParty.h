#pragma once

#include "engine/graphics/VXUICanvas.h"

// The party screen; its state is a PartyView. TODO(#6): all of it.
class LobbyParty : public VXUICanvas {};
