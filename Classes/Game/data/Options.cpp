/*
 * Reads and writes player settings by key; a switch holding any text other than "ON" counts as
 * off.
 */
#include "Game/data/Options.h"

#include "runtime/Services.h"
#include "runtime/storage/Settings.h"

bool option::isOn(std::string_view key) {
    return rt::settings().getString(key, "ON") == "ON";
}

void option::setOn(std::string_view key, bool on) {
    rt::settings().setString(key, on ? "ON" : "OFF");
}

int currentWorld() {
    const int stored = rt::settings().getInt(option::world, 0);
    return stored >= 0 && stored < worldCount ? stored : 0;
}
