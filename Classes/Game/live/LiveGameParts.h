#pragma once

class GameParts;

// The game put together, as the program hands it to the shell, which stands below it. Its first call also puts in
// the link that no folder of the game can put in for itself: the menus, which stand above the lobby that makes them.
GameParts& liveGameParts();
