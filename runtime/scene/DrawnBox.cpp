/*
 * Shows a message box with one button in a window of its own, painted by the CPU, and waits until
 * it is closed. showDrawnBox() finds a font, measures the words, starts SDL's video, opens the
 * window and runs the event loop. The layout comes first because the window takes its size from
 * it. Text is measured in the font's units and turned into window pixels by `scale`. Each change
 * of the button repaints the whole Canvas and copies it to the window.
 */
#include "runtime/scene/DrawnBox.h"

#include "runtime/Log.h"
#include "runtime/render/IgnoreDriverLeaks.h"
#include "runtime/scene/Typeface.h"
#include "runtime/storage/Assets.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace rt {

namespace {

namespace fs = std::filesystem;

// In window pixels.
constexpr float textPixels = 18;
constexpr float scale = textPixels / Font::baseSize;
constexpr int margin = 24;
constexpr int narrowestText = 280;
constexpr int widestText = 560;
constexpr int gapAboveButton = 20;
constexpr int buttonHeight = 36;
// Part of buttonHeight: the button's face is 36 - 4 = 32 pixels high.
constexpr int buttonLip = 4;
constexpr int narrowestButton = 110;
constexpr int buttonPadding = 20;
constexpr int border = 2;
// Below the top of a line, at the base size: the middle of its capitals and of Han characters.
constexpr float lettersMiddle = 32;

// The game's colours: night behind, the panel's edge, white text, and the green of a button that goes on, with its
// lip in shade.
constexpr Color night{0x25, 0x1d, 0x42};
constexpr Color panel{0x3d, 0x31, 0x68};
constexpr Color go{0x62, 0xc2, 0x4a};
constexpr Color goShade{0x3b, 0x7f, 0x2c};
constexpr Color goLit{0x7a, 0xd6, 0x62};
constexpr Color text{};

// Only the one file that the font asks for, from the desktop's fonts.
class DesktopFont final : public Assets {
public:
    explicit DesktopFont(std::span<const fs::path> candidates) {
        // The first candidate that is a regular file wins. The error_code makes a path that cannot
        // be examined count as missing instead of throwing, and with no match m_file stays empty.
        const auto found = std::ranges::find_if(candidates, [](const fs::path& file) {
            std::error_code error;
            return fs::is_regular_file(file, error);
        });
        if (found != candidates.end())
            m_file = *found;
    }

    bool exists(std::string_view path) const override { return path == Font::path && !m_file.empty(); }
    // In one piece: the file is some megabytes.
    std::optional<Bytes> read(std::string_view path) const override {
        std::error_code error;
        // Any other path counts as size 0, which leaves `bytes` empty and gives nullopt, as an
        // empty file does. Should file_size fail, its result is no length, so `error` is asked
        // before the buffer is sized.
        const std::uintmax_t size = exists(path) ? fs::file_size(m_file, error) : 0;
        std::ifstream file(m_file, std::ios::binary);
        Bytes bytes(error ? 0 : size);
        if (bytes.empty() || !file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
            return std::nullopt;
        return bytes;
    }

private:
    fs::path m_file;
};

struct Layout {
    std::shared_ptr<const TextLayout> message;
    std::shared_ptr<const TextLayout> label;
    SDL_Point messageAt{};
    SDL_Rect button{};
    SDL_Point size{};
};

int pixels(float designUnits) {
    return static_cast<int>(std::ceil(designUnits * scale));
}

Layout layOut(Font& font, const BoxWords& words) {
    Layout layout{font.layout(words.message, widestText / scale), font.layout(words.button)};
    // A message of 300 by 50 pixels with a label 60 wide gives a window of 348 by 154 and a button
    // of 110 by 36 at 119, 94.
    const int textWidth = std::max(pixels(layout.message->size().width), narrowestText);
    const int textHeight = pixels(layout.message->size().height);
    const int buttonWidth = std::max(pixels(layout.label->size().width) + 2 * buttonPadding, narrowestButton);
    layout.size = {textWidth + 2 * margin, margin + textHeight + gapAboveButton + buttonHeight + margin};
    layout.messageAt = {margin, margin};
    layout.button = {(layout.size.x - buttonWidth) / 2, margin + textHeight + gapAboveButton, buttonWidth,
                     buttonHeight};
    return layout;
}

// A picture in straight 32-bit colour, whatever the window's own format.
class Canvas {
public:
    explicit Canvas(SDL_Point size)
        : m_surface(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface) {}

    bool isMade() const { return m_surface != nullptr; }
    SDL_Surface* surface() const { return m_surface.get(); }

    void fill(SDL_Rect area, Color color) const {
        SDL_FillRect(m_surface.get(), &area, SDL_MapRGB(m_surface->format, color.r, color.g, color.b));
    }

    // On the text's top left.
    void write(const TextLayout& layout, SDL_Point at, Color color) const {
        Typeface& typeface = *layout.typeface();
        for (const TextLayout::Glyph& glyph : layout.glyphs()) {
            // The pen's fraction goes to the rasteriser instead of being rounded away: x 41.3 is
            // drawn at pixel 41 with a shift of 0.3, which keeps the spacing of the letters.
            // Baselines are rounded to whole pixels.
            const float x = static_cast<float>(at.x) + glyph.pen.x * scale;
            const float left = std::floor(x);
            const Typeface::Bitmap bitmap =
                typeface.rasterise(glyph.index, {.pixelSize = static_cast<int>(textPixels), .shift = x - left});
            const int baseline = at.y + static_cast<int>(std::lround(glyph.pen.y * scale));
            blend(bitmap, {static_cast<int>(left) + bitmap.left, baseline - bitmap.top}, color);
        }
    }

private:
    void blend(const Typeface::Bitmap& bitmap, SDL_Point at, Color color) const {
        constexpr int opaque = 255;
        auto* rows = static_cast<std::uint8_t*>(m_surface->pixels);
        for (int row = 0; row < bitmap.height; ++row) {
            const int y = at.y + row;
            for (int column = 0; column < bitmap.width && y >= 0 && y < m_surface->h; ++column) {
                const int x = at.x + column;
                const int cover = bitmap.coverage[std::size_t(row) * bitmap.pitch + column];
                if (x < 0 || x >= m_surface->w || cover == 0)
                    continue;
                // The pitch is in bytes and may exceed the row's pixels, so the row is found on
                // the byte pointer; only then does x count 32-bit pixels.
                auto* pixel = reinterpret_cast<std::uint32_t*>(rows + y * m_surface->pitch) + x;
                std::uint8_t r = 0, g = 0, b = 0;
                SDL_GetRGB(*pixel, m_surface->format, &r, &g, &b);
                // Weighs the two by coverage: 200 over 100 at a cover of 51 gives (100 * 204 + 200
                // * 51) / 255 = 120.
                const auto mix = [cover](int under, int over) {
                    return static_cast<std::uint8_t>((under * (opaque - cover) + over * cover) / opaque);
                };
                *pixel = SDL_MapRGB(m_surface->format, mix(r, color.r), mix(g, color.g), mix(b, color.b));
            }
        }
    }

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> m_surface;
};

void paint(const Canvas& canvas, const Layout& layout, bool pressed, bool lit) {
    // Everything is painted anew, from back to front. Text blended over itself would grow heavier
    // at its soft edges, so the background must be filled first.
    canvas.fill({0, 0, layout.size.x, layout.size.y}, panel);
    canvas.fill({border, border, layout.size.x - 2 * border, layout.size.y - 2 * border}, night);
    canvas.write(*layout.message, layout.messageAt, text);

    // A button with a lip below, which it sinks into while pressed.
    const SDL_Rect& button = layout.button;
    const int sunk = pressed ? buttonLip : 0;
    // The shade is drawn first and the face over it: at rest the face leaves the lowest 4 pixels
    // of shade in sight, and when pressed it moves down by 4 and covers the shade exactly.
    canvas.fill({button.x, button.y + buttonLip, button.w, button.h - buttonLip}, goShade);
    canvas.fill({button.x, button.y + sunk, button.w, button.h - buttonLip}, lit ? goLit : go);
    const SDL_Point label{button.x + (button.w - pixels(layout.label->size().width)) / 2,
                          button.y + sunk + (button.h - buttonLip) / 2 - pixels(lettersMiddle)};
    canvas.write(*layout.label, label, text);
}

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// The box goes to the display that the desktop names, also where the game was asked to use another driver.
class Video {
public:
    Video() {
        const IgnoreDriverLeaks driverStart;
        // A window of plain pixels, which needs no GL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // The box takes the focus as it opens, and a click that comes as quickly is still the player's.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // X11 first where there are both, as for the game's own window.
        for (const auto& [variable, driver] : {std::pair{"DISPLAY", "x11"}, {"WAYLAND_DISPLAY", "wayland"}}) {
            if (!m_started && isSet(variable)) {
                // The override priority beats a driver named in the environment. The second driver
                // is tried only if the first did not start.
                SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
                m_started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
            }
        }
    }
    ~Video() {
        // SDL counts the starts of a subsystem, so only one that succeeded may be given back.
        if (m_started)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    bool isStarted() const { return m_started; }

private:
    bool m_started = false;
};

using WindowHandle = std::unique_ptr<SDL_Window, void (*)(SDL_Window*)>;

WindowHandle openWindow(const BoxWords& words, SDL_Point size) {
    const IgnoreDriverLeaks driverStart;
    WindowHandle window(SDL_CreateWindow(words.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                         size.y, SDL_WINDOW_HIDDEN),
                        SDL_DestroyWindow);
    // The window stays hidden until it has a surface, so a failure here never flashes an empty
    // window; the handle destroys it on return.
    if (!window || !SDL_GetWindowSurface(window.get()))
        return {nullptr, SDL_DestroyWindow};
    SDL_ShowWindow(window.get());
    SDL_RaiseWindow(window.get());
    SDL_SetWindowInputFocus(window.get());
    return window;
}

void show(SDL_Window* window, const Canvas& canvas) {
    // The surface is asked for each time because SDL drops the old one when the window changes
    // size. The blit also converts to the window's format.
    SDL_BlitSurface(canvas.surface(), nullptr, SDL_GetWindowSurface(window), nullptr);
    SDL_UpdateWindowSurface(window);
}

void reportButton(SDL_Window* window, const SDL_Rect& button) {
    // The window manager may move the window as it appears, and SDL learns of it through events,
    // so they are taken in before the position is read.
    SDL_PumpEvents();
    SDL_Point at{};
    SDL_GetWindowPosition(window, &at.x, &at.y);
    log::info("A box is shown; its button lies at {},{} {}x{} on the screen", at.x + button.x, at.y + button.y,
              button.w, button.h);
}

bool isInside(const SDL_Rect& area, int x, int y) {
    const SDL_Point point{x, y};
    return SDL_PointInRect(&point, &area);
}

bool closes(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: return true;
    case SDL_WINDOWEVENT: return event.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN:
        return event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER ||
               event.key.keysym.sym == SDLK_ESCAPE;
    default: return false;
    }
}

// Until the box is closed.
void waitForTheButton(SDL_Window* window, const Canvas& canvas, const Layout& layout) {
    bool pressed = false;
    bool lit = false;
    // A failing SDL_WaitEvent ends the wait just as a closing event does.
    for (SDL_Event event{}; SDL_WaitEvent(&event) && !closes(event);) {
        const bool wasPressed = pressed, wasLit = lit;
        if (event.type == SDL_MOUSEMOTION)
            lit = isInside(layout.button, event.motion.x, event.motion.y);
        if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT)
            pressed = isInside(layout.button, event.button.x, event.button.y);
        if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
            // It is a click only if press and release both lie on the button; dragging off it and
            // letting go cancels.
            if (pressed && isInside(layout.button, event.button.x, event.button.y))
                return;
            pressed = false;
        }
        // A window event may mean that the window's content was lost, so it repaints even with the
        // button unchanged.
        if (pressed != wasPressed || lit != wasLit || event.type == SDL_WINDOWEVENT) {
            paint(canvas, layout, pressed, lit);
            show(window, canvas);
        }
    }
}

} // namespace

std::span<const fs::path> boxFontFiles() {
    // Static, because the returned span only points at the paths. DesktopFont takes the first that
    // exists, so within each folder the regular weight is preferred to the bold.
    static const std::array<fs::path, 6> files{
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
        "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/noto-cjk/NotoSansCJK-Bold.ttc",
        "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Bold.ttc",
    };
    return files;
}

bool showDrawnBox(const BoxWords& words, std::span<const fs::path> fonts) {
    const DesktopFont file(fonts);
    Font font(file);
    font.setScript(words.script);
    const Layout layout = layOut(font, words);
    // Canvas::write() needs a typeface, so without one the box gives up here, before SDL's video
    // is started.
    if (!layout.message->typeface())
        return false;
    // Declared before the window and the canvas, so it is destroyed after them, and the window is
    // gone when the video subsystem stops.
    const Video video;
    if (!video.isStarted())
        return false;
    const WindowHandle window = openWindow(words, layout.size);
    const Canvas canvas(layout.size);
    if (!window || !canvas.isMade())
        return false;
    // The wait repaints only on a change or a window event, so the first picture is painted here.
    paint(canvas, layout, false, false);
    show(window.get(), canvas);
    reportButton(window.get(), layout.button);
    waitForTheButton(window.get(), canvas, layout);
    return true;
}

} // namespace rt
