#include "runtime/scene/Window.h"

#include "runtime/Log.h"
#include "runtime/Services.h"
#include "runtime/StartRefusal.h"
#include "runtime/render/GlContext.h"
#include "runtime/render/IgnoreDriverLeaks.h"
#include "runtime/render/Renderer.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/storage/Storage.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>
#include <X11/extensions/scrnsaver.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace rt {

namespace {

// The rest of the display is left to the title bar and the desktop's panels.
constexpr float displayShare = 0.92f;
constexpr int smallestScale = 4;
constexpr int pausedPollMs = 200;

// Xlib ends the process when the connection to the display breaks, before the game could save. Leaving is a last
// trip to the background, where it does; nothing more can be drawn, so the process ends at once.
[[noreturn]] int saveAndEnd(Display*) {
    log::error("The connection to the display is lost; saving and ending");
    frameLoop().enterBackground();
    std::_Exit(storage().flush() ? EXIT_SUCCESS : EXIT_FAILURE);
}

// Xlib also ends the process at a request the display refuses, as when another program destroys the game's window.
// That window cannot be drawn again, so the game saves and ends as it does when the display is lost.
[[noreturn]] int saveAndEndOnRefusal(Display* display, XErrorEvent* refusal) {
    std::array<char, 160> reason{};
    XGetErrorText(display, refusal->error_code, reason.data(), static_cast<int>(reason.size()));
    log::error("The display refused a request ({}, request {}.{})", reason.data(), refusal->request_code,
               refusal->minor_code);
    saveAndEnd(display);
}

bool isX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
}

[[noreturn]] void fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{} ({})", what, SDL_GetError()));
}

[[noreturn]] void failGraphics(std::string_view what) {
    throw StartRefusal(StartRefusal::Reason::NoGraphics, {}, fmt::format("{} ({})", what, SDL_GetError()));
}

bool isSet(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
}

// Left to itself SDL falls back to a driver that shows nothing, and the game would run unseen.
void chooseVideoDriver() {
    if (isSet("SDL_VIDEODRIVER"))
        return;
    const bool x11 = isSet("DISPLAY");
    const bool wayland = isSet("WAYLAND_DISPLAY");
    if (!x11 && !wayland)
        throw std::runtime_error("there is no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    SDL_SetHint("SDL_VIDEODRIVER", !wayland ? "x11" : x11 ? "x11,wayland" : "wayland");
}

void requestContext(const ContextAttributes& attributes) {
    requestOpenGlEs2();
    const std::pair<SDL_GLattr, int> values[] = {
        {SDL_GL_ALPHA_SIZE, attributes.alpha},
        {SDL_GL_DEPTH_SIZE, attributes.depth},
        {SDL_GL_STENCIL_SIZE, attributes.stencil},
        {SDL_GL_MULTISAMPLEBUFFERS, attributes.samples > 0},
        {SDL_GL_MULTISAMPLESAMPLES, attributes.samples},
        // Asked for no colour bits, EGL offers its poorest format first.
        {SDL_GL_RED_SIZE, attributes.red > 0 ? attributes.red : bitsPerChannel},
        {SDL_GL_GREEN_SIZE, attributes.green > 0 ? attributes.green : bitsPerChannel},
        {SDL_GL_BLUE_SIZE, attributes.blue > 0 ? attributes.blue : bitsPerChannel},
    };
    for (const auto& [attribute, value] : values)
        SDL_GL_SetAttribute(attribute, value);
}

float scaleThatFitsTheDisplay() {
    constexpr int firstDisplay = 0;
    SDL_Rect display{};
    if (SDL_GetDisplayUsableBounds(firstDisplay, &display) != 0)
        return 1;
    return std::min({1.0f, displayShare * static_cast<float>(display.w) / designWidth,
                     displayShare * static_cast<float>(display.h) / designHeight});
}

// With depth where the display offers it, which lets the renderer leave hidden pixels unshaded; else without.
SDL_Window* createWindow(const char* title, const ContextAttributes& attributes) {
    const IgnoreDriverLeaks driverStart;
    const float scale = scaleThatFitsTheDisplay();
    ContextAttributes withDepth = attributes;
    withDepth.depth = std::max(attributes.depth, depthBits);
    SDL_Window* window = nullptr;
    for (const ContextAttributes& asked : {withDepth, attributes}) {
        requestContext(asked);
        window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  static_cast<int>(designWidth * scale), static_cast<int>(designHeight * scale),
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window)
            break;
    }
    if (!window)
        failGraphics("cannot open a window with OpenGL ES 2");
    SDL_SetWindowMinimumSize(window, designWidth / smallestScale, designHeight / smallestScale);
    return window;
}

SDL_GLContext createContext(SDL_Window* window) {
    const IgnoreDriverLeaks driverStart;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        failGraphics("cannot start OpenGL ES 2");
    return context;
}

Key keyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_BACKSPACE: return SDL_IsTextInputActive() ? Key::Other : Key::Backspace;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    default: return Key::Other;
    }
}

void handleKey(const SDL_KeyboardEvent& event, Input& input) {
    const Key key = keyOf(event.keysym.sym);
    if (key == Key::Other || event.repeat)
        return;
    if (event.state == SDL_PRESSED)
        input.keyDown(key);
    else
        input.keyUp(key);
}

void handleEditKey(SDL_Keycode code, TextEntry& entry) {
    if (code == SDLK_BACKSPACE)
        entry.type({&TextEntry::erase, 1});
    else if (code == SDLK_RETURN || code == SDLK_KP_ENTER)
        entry.type({&TextEntry::finish, 1});
}

void followTextEntry(const TextEntry& entry) {
    const bool wanted = entry.owner() != nullptr;
    if (wanted != (SDL_IsTextInputActive() == SDL_TRUE))
        wanted ? SDL_StartTextInput() : SDL_StopTextInput();
}

Display* x11Display(SDL_Window* window) {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return info.info.x11.display;
}

// Keeps the screen from sleeping, or lets it, and tells whether the desktop has blanked or locked it or put the
// monitor to sleep. That is asked at most once a second, since each question is a trip to the display; a desktop
// that cannot say counts as awake.
class Screen {
public:
    explicit Screen(SDL_Window* window) : m_display(x11Display(window)) {
        int event = 0;
        int error = 0;
        if (m_display && XScreenSaverQueryExtension(m_display, &event, &error))
            m_saver.reset(XScreenSaverAllocInfo());
        m_hasMonitorPower = m_display && DPMSQueryExtension(m_display, &event, &error) && DPMSCapable(m_display);
    }

    void keepOn(bool on) {
        if (on == m_keptOn)
            return;
        m_keptOn = on;
        if (on) {
            SDL_DisableScreenSaver();
            return;
        }
        SDL_EnableScreenSaver();
        // Where the desktop offers no session bus to ask through, SDL suspends the display's own screen saver but
        // forgets to let it go again.
        if (m_saver)
            XScreenSaverSuspend(m_display, False);
    }

    bool asleep() const { return saverIsOn() || monitorIsOff(); }

private:
    bool saverIsOn() const {
        return m_saver && XScreenSaverQueryInfo(m_display, DefaultRootWindow(m_display), m_saver.get()) &&
               m_saver->state == ScreenSaverOn;
    }

    bool monitorIsOff() const {
        CARD16 level = DPMSModeOn;
        BOOL enabled = False;
        return m_hasMonitorPower && DPMSInfo(m_display, &level, &enabled) && enabled && level != DPMSModeOn;
    }

    Display* m_display;
    std::unique_ptr<XScreenSaverInfo, int (*)(void*)> m_saver{nullptr, XFree};
    bool m_hasMonitorPower = false;
    // SDL keeps the screen on from its start, unless told otherwise.
    bool m_keptOn = !SDL_IsScreenSaverEnabled();
};

bool isInput(Uint32 type) {
    switch (type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: return true;
    default: return false;
    }
}

// Animations and flings are tuned to 60 or 30 frames a second, so the clock sets the pace and not the monitor.
class FramePacer {
public:
    // Seconds since the previous frame began.
    float beginFrame() {
        const auto now = Clock::now();
        return std::chrono::duration<float>(now - std::exchange(m_frameStart, now)).count();
    }

    void waitForNextFrame(float interval) {
        m_due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(interval));
        // Lost time is not made up for with a burst of short frames.
        m_due = std::max(m_due, Clock::now());
        std::this_thread::sleep_until(m_due);
    }

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point m_frameStart = Clock::now();
    Clock::time_point m_due = m_frameStart;
};

} // namespace

Window::Video::Video() {
    const IgnoreDriverLeaks driverStart;
    chooseVideoDriver();
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // Probing GLX on a machine without a GL driver ends the process with an X error.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        fail("cannot open the display");
    // On by default; a text box turns it on while it has the focus.
    SDL_StopTextInput();
    if (isX11()) {
        XSetIOErrorHandler(saveAndEnd);
        XSetErrorHandler(saveAndEndOnRefusal);
    }
}

Window::Video::~Video() {
    if (isX11()) {
        XSetIOErrorHandler(nullptr);
        XSetErrorHandler(nullptr);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::Window(const char* title, const ContextAttributes& attributes)
    : m_window(createWindow(title, attributes), SDL_DestroyWindow),
      m_context(createContext(m_window.get()), SDL_GL_DeleteContext) {
    // Waiting for the monitor would stop the game while its window is covered.
    SDL_GL_SetSwapInterval(0);
    m_renderer = std::make_unique<Renderer>();
    m_focused = (SDL_GetWindowFlags(m_window.get()) & SDL_WINDOW_INPUT_FOCUS) != 0;
    m_pace.setFocused(m_focused);
    watchCovering();
}

Window::~Window() = default;

void Window::run(FrameLoop& loop, const Scene& scene) {
    FramePacer pacer;
    Screen screen(m_window.get());
    while (!loop.quitRequested()) {
        for (SDL_Event event; SDL_PollEvent(&event);)
            handle(event, loop);
        // As a phone keeps the screen on for the app in front: a window in the background lets the desktop blank
        // and lock the screen as it wants.
        screen.keepOn(loop.keepsScreenOn() && !loop.isPaused() && m_focused);
        if (loop.isPaused()) {
            SDL_WaitEventTimeout(nullptr, pausedPollMs);
            continue;
        }
        const float elapsedSeconds = pacer.beginFrame();
        loop.step(elapsedSeconds);
        if (m_pace.screenLookDue())
            m_pace.setScreenAsleep(screen.asleep());
        if (m_pace.showThisFrame(elapsedSeconds) && !show(scene)) {
            log::error("Cannot show a frame ({}); ending", SDL_GetError());
            return;
        }
        followTextEntry(loop.textEntry());
        pacer.waitForNextFrame(loop.frameInterval());
    }
}

void Window::handle(const SDL_Event& event, FrameLoop& loop) {
    if (isInput(event.type))
        m_pace.touched();
    switch (event.type) {
    case SDL_QUIT: loop.quit(); break;
    case SDL_WINDOWEVENT: handleWindow(event.window, loop); break;
    case SDL_TEXTINPUT: loop.textEntry().type(event.text.text); break;
    case SDL_KEYDOWN: handleEditKey(event.key.keysym.sym, loop.textEntry()); [[fallthrough]];
    case SDL_KEYUP: handleKey(event.key, loop.input()); break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: handleMouse(event, loop); break;
    case SDL_FINGERMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: handleFinger(event, loop); break;
    case SDL_SYSWMEVENT: handleDesktop(event); break;
    default: break;
    }
}

void Window::handleWindow(const SDL_WindowEvent& event, FrameLoop& loop) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED: loop.enterBackground(); break;
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: loop.enterForeground(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        m_focused = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        m_pace.setFocused(m_focused);
        if (!m_focused)
            loop.input().cancelTouches();
        break;
    case SDL_WINDOWEVENT_HIDDEN: m_pace.setCovered(true); break;
    case SDL_WINDOWEVENT_SHOWN:
        m_pace.setCovered(false);
        m_pace.redrawDue();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: m_pace.redrawDue(); break;
    default: break;
    }
}

void Window::handleDesktop(const SDL_Event& event) {
    const SDL_SysWMmsg* message = event.syswm.msg;
    if (!message || message->subsystem != SDL_SYSWM_X11)
        return;
    const XEvent& desktop = message->msg.x11.event;
    if (desktop.type != VisibilityNotify)
        return;
    const bool covered = desktop.xvisibility.state == VisibilityFullyObscured;
    m_pace.setCovered(covered);
    if (!covered)
        m_pace.redrawDue();
}

// A desktop that composites windows never says a window is covered; one that does not, says so to a window that
// asks, which SDL's does not.
void Window::watchCovering() {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(m_window.get(), &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes))
        return;
    XSelectInput(info.info.x11.display, info.info.x11.window, attributes.your_event_mask | VisibilityChangeMask);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void Window::handleMouse(const SDL_Event& event, FrameLoop& loop) const {
    const auto at = [this](int x, int y) { return toDesign(static_cast<float>(x), static_cast<float>(y)); };
    Input& input = loop.input();
    if (event.type == SDL_MOUSEMOTION) {
        input.mouseMove(at(event.motion.x, event.motion.y));
    } else if (event.type == SDL_MOUSEWHEEL) {
        SDL_Point pointer{};
        SDL_GetMouseState(&pointer.x, &pointer.y);
        if (SDL_GetModState() & KMOD_CTRL)
            input.pinch(at(pointer.x, pointer.y), event.wheel.preciseY);
        else
            input.wheel(at(pointer.x, pointer.y), event.wheel.preciseY);
    } else if (event.button.button == SDL_BUTTON_LEFT) {
        if (event.type == SDL_MOUSEBUTTONDOWN)
            input.mouseDown(at(event.button.x, event.button.y));
        else
            input.mouseUp(at(event.button.x, event.button.y));
    }
}

void Window::handleFinger(const SDL_Event& event, FrameLoop& loop) const {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // The fingers on a touch pad already move the mouse.
    if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT)
        return;
    const Vec2 point = toDesign(finger.x * size().width, finger.y * size().height);
    if (event.type == SDL_FINGERDOWN)
        loop.input().fingerDown(finger.fingerId, point);
    else if (event.type == SDL_FINGERUP)
        loop.input().fingerUp(finger.fingerId, point);
    else
        loop.input().fingerMove(finger.fingerId, point);
}

int Window::displayConnection() const {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(m_window.get(), &info) || info.subsystem != SDL_SYSWM_X11)
        return -1;
    return ConnectionNumber(info.info.x11.display);
}

bool Window::show(const Scene& scene) {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_window.get(), &width, &height);
    m_renderer->show(scene, width, height);
    // The swap reports nothing, but a failure on the way sets the error text.
    SDL_ClearError();
    SDL_GL_SwapWindow(m_window.get());
    return *SDL_GetError() == '\0';
}

Size Window::size() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Vec2 Window::toDesign(float windowX, float windowY) const {
    const Size window = size();
    const Rect picture = Renderer::letterbox(static_cast<int>(window.width), static_cast<int>(window.height));
    return {(windowX - picture.x) * designWidth / std::max(picture.width, 1.0f),
            designHeight - (windowY - picture.y) * designHeight / std::max(picture.height, 1.0f)};
}

} // namespace rt
