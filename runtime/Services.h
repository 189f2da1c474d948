#pragma once

namespace rt {

class Assets;
class Audio;
class Clock;
class Device;
class FrameLoop;
class Scene;
class Settings;
class Storage;

// The runtime as the engine sees it. Whoever owns the services (the game's host, a tool, a test) installs them.
struct Services {
    Assets* assets = nullptr;
    Storage* storage = nullptr;
    Settings* settings = nullptr;
    Clock* clock = nullptr;
    Device* device = nullptr;
    Audio* audio = nullptr;
    Scene* scene = nullptr;
    FrameLoop* frameLoop = nullptr;
};

// The installed services; assign to it to install others.
Services& services();

inline Assets& assets() {
    return *services().assets;
}
inline Storage& storage() {
    return *services().storage;
}
inline Settings& settings() {
    return *services().settings;
}
inline Clock& clock() {
    return *services().clock;
}
inline Device& device() {
    return *services().device;
}
inline Audio& audio() {
    return *services().audio;
}
inline Scene& scene() {
    return *services().scene;
}
inline FrameLoop& frameLoop() {
    return *services().frameLoop;
}

} // namespace rt
