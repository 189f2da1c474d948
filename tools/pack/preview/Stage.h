#pragma once

#include "runtime/Services.h"
#include "runtime/audio/SilentAudio.h"
#include "runtime/device/DesktopDevice.h"
#include "runtime/render/OffscreenContext.h"
#include "runtime/render/Renderer.h"
#include "runtime/scene/Scene.h"
#include "runtime/storage/FolderAssets.h"
#include "runtime/storage/MemoryStorage.h"
#include "runtime/storage/Settings.h"

class VXGraphics;

namespace pack {

// The edges of all that was added, y downwards. It always holds (0, 0).
struct Bounds {
    rt::Vec2 least;
    rt::Vec2 most;

    void add(rt::Vec2 point);
    void add(const Bounds& other);
    rt::Vec2 size() const { return most - least; }
};

// The engine's drawing layer on a compiled pack, without a window or a game.
class Stage {
public:
    Stage(const std::filesystem::path& pack, std::string_view language);
    ~Stage();

    VXGraphics& graphics() { return *m_graphics; }

    void beginFrame(float seconds);
    void endFrame();

    // Of the frame that has just ended, from the screen's top left.
    Bounds drawnBounds() const;
    rt::Image photograph(int width, int height);

private:
    rt::Services m_previous = rt::services();
    rt::FolderAssets m_assets;
    rt::MemoryStorage m_storage;
    rt::Settings m_settings{m_storage};
    rt::SilentAudio m_audio;
    rt::DesktopDevice m_device{rt::DesktopDevice::Options{}};
    rt::OffscreenContext m_context;
    rt::Renderer m_renderer;
    rt::Scene m_scene;
    VXGraphics* m_graphics = nullptr;
};

} // namespace pack
