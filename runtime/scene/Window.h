#pragma once

#include "runtime/Geometry.h"
#include "runtime/scene/ShowPace.h"

#include <memory>

union SDL_Event;
struct SDL_WindowEvent;
struct SDL_Window;

namespace rt {

class FrameLoop;
class Renderer;
class Scene;
struct ContextAttributes;

// The game's resizable window. It paces the frames, shows those that someone could see, and turns what the desktop
// does into input.
class Window {
public:
    // Throws std::runtime_error if there is no display or no GL.
    Window(const char* title, const ContextAttributes& attributes);
    ~Window();

    // Returns when the game quits, the window is closed, a buffer swap fails, or SIGINT or SIGTERM arrives. If the
    // connection to the display breaks, the game is sent to the background, which saves, and the process ends.
    void run(FrameLoop& loop, const Scene& scene);
    // The descriptor of the connection to the display, or -1 when the driver does not say.
    int displayConnection() const;

private:
    struct Video {
        Video();
        ~Video();
    };

    void handle(const SDL_Event& event, FrameLoop& loop);
    void handleWindow(const SDL_WindowEvent& event, FrameLoop& loop);
    void handleDesktop(const SDL_Event& event);
    // Starts the desktop's reports of whether the window is covered, where it gives them.
    void watchCovering();
    void handleMouse(const SDL_Event& event, FrameLoop& loop) const;
    void handleFinger(const SDL_Event& event, FrameLoop& loop) const;
    // False when the frame could not be shown.
    bool show(const Scene& scene);
    Size size() const;
    Vec2 toDesign(float windowX, float windowY) const;

    Video m_video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> m_window;
    std::unique_ptr<void, void (*)(void*)> m_context;
    std::unique_ptr<Renderer> m_renderer;
    ShowPace m_pace;
    bool m_focused = true;
};

} // namespace rt
