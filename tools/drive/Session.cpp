/*
 * Plays the game frame by frame on a clock that the session itself moves. Gestures and waits feed
 * the frame loop's input and go through step(), which advances the clock, runs one frame and
 * updates the counters; away() also moves the clock, but without frames. Parts owns the clock, the
 * host, the application and the wrappers around the game's layer and storage. Both wrappers refer
 * to one shared observer, so watch() reaches them together.
 */
#include "tools/drive/Session.h"

#include "Game/data/decks/RankingWorker.h"
#include "Game/live/LiveGameParts.h"
#include "engine/core/VXMath.h"
#include "engine/graphics/VXGraphics.h"
#include "engine/shell/AppDelegate.h"
#include "runtime/Host.h"
#include "runtime/Services.h"
#include "runtime/render/OffscreenContext.h"
#include "runtime/render/Renderer.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/scene/Scene.h"
#include "runtime/storage/StorageInFront.h"
#include "tools/drive/Allocations.h"
#include "tools/drive/Script.h"
#include "tools/leaderboard/BuiltInServer.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <thread>

namespace drive {

namespace {

namespace fs = std::filesystem;

// A request takes one frame of the virtual clock, however busy the machine is, unless its server stalls.
constexpr std::chrono::seconds patienceWithServer{5};

// The folder that was asked for, or else a temporary one that goes with this object.
class DataFolder {
public:
    explicit DataFolder(const fs::path& wanted)
        : m_path(wanted.empty() ? makeTemporary() : wanted), m_temporary(wanted.empty()) {}
    // A copy would remove the same temporary folder a second time, perhaps while the other object
    // still uses it.
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    ~DataFolder() {
        // With an error code, a folder that cannot be removed is left behind instead of throwing
        // out of a destructor.
        std::error_code ignored;
        if (m_temporary)
            fs::remove_all(m_path, ignored);
    }

    const fs::path& path() const { return m_path; }

private:
    static fs::path makeTemporary() {
        // mkdtemp replaces the six X in place, so the name must be a writable string and names the
        // real folder only after the call.
        std::string name = fs::temp_directory_path() / "tarn-drive-XXXXXX";
        if (!mkdtemp(name.data()))
            throw std::runtime_error(fmt::format("cannot create {}", name));
        return name;
    }

    fs::path m_path;
    bool m_temporary = false;
};

// The game's layer, and whoever watches its frames.
class WatchedLayer final : public rt::Layer {
public:
    WatchedLayer(rt::Layer& game, const std::function<void()>& observer) : m_game(game), m_observer(observer) {}

    rt::Layer& game() const { return m_game; }
    void update(float elapsedSeconds) override {
        m_game.update(elapsedSeconds);
        if (m_observer)
            m_observer();
    }
    void onTouchesBegan(std::span<const rt::Touch> touches) override { m_game.onTouchesBegan(touches); }
    void onTouchesMoved(std::span<const rt::Touch> touches) override { m_game.onTouchesMoved(touches); }
    void onTouchesEnded(std::span<const rt::Touch> touches) override { m_game.onTouchesEnded(touches); }
    void onTouchesCancelled(std::span<const rt::Touch> touches) override { m_game.onTouchesCancelled(touches); }
    void onKeyPressed(rt::Key key) override { m_game.onKeyPressed(key); }
    void onKeyReleased(rt::Key key) override { m_game.onKeyReleased(key); }

private:
    rt::Layer& m_game;
    // Refers to the session's own function object, so an observer set or replaced after the launch
    // takes effect without wrapping the layer again.
    const std::function<void()>& m_observer;
};

// The host's storage, telling the observer of each file the frame thread stages: the state at that moment is what
// the file holds.
class WatchedStorage final : public rt::StorageInFront {
public:
    explicit WatchedStorage(const std::function<void()>& observer) : m_observer(observer) {}

    bool write(std::string_view path, rt::Bytes bytes) override {
        tell();
        return behind().write(path, std::move(bytes));
    }
    bool remove(std::string_view path) override {
        tell();
        return behind().remove(path);
    }

private:
    void tell() const {
        // Only the frame thread sets the observer.
        if (std::this_thread::get_id() == m_frameThread && m_observer)
            m_observer();
    }

    const std::function<void()>& m_observer;
    // Taken at construction, so the thread that builds the session counts as the frame thread;
    // writes from other threads pass through untold.
    std::thread::id m_frameThread = std::this_thread::get_id();
};

struct Camera {
    // Declared first, so that it exists before the renderer is built and outlives it.
    rt::OffscreenContext context;
    rt::Renderer renderer;
};

std::chrono::microseconds microseconds(double seconds) {
    // Rounds to the nearest: a frame of 1/60 s becomes 16667 microseconds.
    return std::chrono::round<std::chrono::microseconds>(std::chrono::duration<double>(seconds));
}

rt::Input& input() {
    return rt::frameLoop().input();
}

bool isOverButton(rt::Vec2 point) {
    return std::ranges::any_of(VXGraphics::Instance()->m_buttons.registered(),
                               [&](const VXBUTTON& button) { return isInside(point, button.rect()); });
}

} // namespace

// The order of the members matters. The host is given the clock's address and the data path, and
// the storage and the layer keep a reference to the observer, so these come first. Destruction
// runs backwards, so a temporary folder goes only after the host and the application are gone.
struct Session::Parts {
    explicit Parts(const SessionOptions& options)
        : data(options.data), host({.data = data.path(),
                                    .assets = options.assets.empty() ? TARN_PACK_DIR : options.assets,
                                    .clock = &clock,
                                    .headless = true,
                                    .disk = options.disk}),
          application(options.game ? *options.game : liveGameParts()) {
        clock.set(options.clock);
    }

    std::function<void()> observer; // of the frames and the saves
    rt::ManualClock clock;
    DataFolder data;
    rt::Host host;
    WatchedStorage storage{observer};
    AppDelegate application;
    std::optional<leaderboard::BuiltInServer> leaderboard;
    std::optional<WatchedLayer> layer; // made at the launch, which makes the game's
    std::optional<Camera> camera;      // made by the first shot
};

Session::Session(const SessionOptions& options) : m_parts(std::make_unique<Parts>(options)), m_seed(options.seed) {
    // Before the game draws anything, and whichever part of it would draw first.
    seedRandomEngine(options.seed);
    m_parts->host.launch(m_parts->application);
    // Set after the launch, so that it replaces an interval chosen during it; 30 frames per second
    // give 1/30 s.
    if (options.framesPerSecond > 0)
        rt::frameLoop().setFrameInterval(1.0f / static_cast<float>(options.framesPerSecond));
    if (rt::Layer* game = rt::frameLoop().layer())
        rt::frameLoop().setLayer(&m_parts->layer.emplace(*game, m_parts->observer));
    m_parts->leaderboard.emplace();
    step();
}

Session::~Session() {
    // Jobs may still be talking to the built-in server, which goes with the parts.
    awaitRankingJobs(patienceWithServer);
    // The wrapper dies with the parts while the frame loop lives on, so the game's own layer is
    // put back.
    if (m_parts->layer)
        rt::frameLoop().setLayer(&m_parts->layer->game());
}

void Session::step() {
    rt::FrameLoop& loop = rt::frameLoop();
    if (loop.quitRequested())
        throw CheckFailed("the game has quit");
    // Real time passes here but no virtual time, so a finished job does not depend on the
    // machine's speed.
    awaitRankingJobs(patienceWithServer);
    // The clock moves first, so the frame already sees its new time. A frame that changes the
    // interval affects the next step, not this one.
    m_parts->clock.advance(microseconds(loop.frameInterval()));
    m_secondsPlayed += loop.frameInterval();
    const std::uint64_t before = allocationCount();
    loop.step(loop.frameInterval());
    m_allocations = allocationCount() - before;
    ++m_frame;
}

void Session::watch(std::function<void()> observer) {
    m_parts->observer = std::move(observer);
}

void Session::wait(double seconds) {
    waitUntil([] { return false; }, seconds);
}

// The condition is asked before each frame, so one that already holds costs none. The time is
// rounded to whole frames: at 1/60 s, 0.04 s leaves 0.0233 and then 0.0067, which is less than
// half a frame, so two frames run.
bool Session::waitUntil(const std::function<bool()>& isDone, double seconds) {
    // The frame interval can change on the way, so time is counted and not frames.
    for (double left = seconds; !isDone(); step()) {
        const double interval = rt::frameLoop().frameInterval();
        if (left < interval / 2)
            return false;
        left -= interval;
    }
    return true;
}

void Session::tap(rt::Vec2 point) {
    hold(point, 0);
}

bool Session::tap(std::string_view text) {
    const auto texts = rt::scene().visibleTexts();
    // Searches from the last text to the first, so that of equal texts the one drawn last is
    // tapped.
    for (auto visible = texts.rbegin(); visible != texts.rend(); ++visible) {
        const rt::Rect& box = visible->box;
        const rt::Vec2 center = flipped({box.x + box.width / 2, box.y + box.height / 2});
        if (visible->text == text && isOverButton(center)) {
            tap(center);
            return true;
        }
    }
    return false;
}

void Session::hold(rt::Vec2 point, double seconds) {
    const auto never = [] { return false; };
    holdUntil(point, never, seconds);
}

void Session::holdUntil(rt::Vec2 point, const std::function<bool()>& isDone, double seconds) {
    input().mouseDown(flipped(point));
    // Lets a frame see the press before the release. It comes on top of the time asked for, so
    // even a tap, with 0 seconds, is down for one frame.
    step();
    waitUntil(isDone, seconds);
    input().mouseUp(flipped(point));
    finishGesture();
}

void Session::drag(rt::Vec2 from, rt::Vec2 to, double seconds) {
    input().mouseDown(flipped(from));
    step();
    // At least one move, even for 0 seconds; 0.3 s at 1/60 s makes 18. The last one has the
    // fraction 1 and so lands on the end point before the release.
    const long moves = std::max(1L, std::lround(seconds / rt::frameLoop().frameInterval()));
    for (long move = 1; move <= moves; ++move) {
        input().mouseMove(flipped(from + (to - from) * (static_cast<float>(move) / static_cast<float>(moves))));
        step();
    }
    input().mouseUp(flipped(to));
    finishGesture();
}

void Session::wheel(rt::Vec2 point, float notches) {
    input().wheel(flipped(point), notches);
    finishGesture();
}

void Session::back() {
    input().keyDown(rt::Key::Back);
    input().keyUp(rt::Key::Back);
    finishGesture();
}

void Session::away(double seconds) {
    rt::frameLoop().enterBackground();
    // The whole absence passes in one jump between the two calls, and m_secondsPlayed is left
    // alone.
    m_parts->clock.advance(microseconds(seconds));
    rt::frameLoop().enterForeground();
    step();
}

void Session::finishGesture() {
    while (!input().isIdle())
        step();
    // A gesture that makes the game quit ends here without an error; the next step() throws.
    if (!rt::frameLoop().quitRequested())
        step();
}

void Session::shot(const fs::path& file) {
    try {
        Camera& camera = m_parts->camera ? *m_parts->camera : m_parts->camera.emplace();
        camera.renderer.draw(rt::scene());
        if (file.has_parent_path())
            fs::create_directories(file.parent_path());
        if (!camera.renderer.readPixels().writePng(file))
            throw std::runtime_error("the file cannot be written");
    } catch (const std::runtime_error& error) {
        throw CheckFailed(fmt::format("no shot in {}: {}", file.string(), error.what()));
    }
}

} // namespace drive
