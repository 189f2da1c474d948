#pragma once

#include "runtime/Geometry.h"
#include "runtime/device/Clock.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

class GameParts;

namespace rt {
class FileSystem;
}

namespace drive {

struct SessionOptions {
    std::filesystem::path assets; // the build's content if empty
    std::filesystem::path data;   // a fresh temporary folder if empty
    unsigned seed = 1;
    std::chrono::seconds clock = rt::ManualClock::defaultStart;
    GameParts* game = nullptr;                             // the real one if null
    int framesPerSecond = 0;                               // the game's own choice if 0
    std::function<std::unique_ptr<rt::FileSystem>()> disk; // as rt::HostOptions takes it
};

// The real game on a virtual clock, without window, sound or frame cap. The game's singletons live as long as the
// process, so there can be only one session in each. Points are design pixels from the top left.
// Every gesture ends with one more frame, which shows its result. Playing on after the game has quit throws
// CheckFailed.
class Session {
public:
    // Launches the game and runs its first frame. Throws std::runtime_error if it cannot start.
    explicit Session(const SessionOptions& options = {});
    ~Session();

    void step();
    // Runs after the game's part of every frame, and whenever the game saves a file on the frame thread: so before
    // anything that it saves can reach the disk, and also in the middle of a frame. Empty for none.
    void watch(std::function<void()> observer);
    void wait(double seconds);
    // False if `isDone` still says no after that many seconds.
    bool waitUntil(const std::function<bool()>& isDone, double seconds);

    void tap(rt::Vec2 point);
    // False if no button lies under exactly this visible text.
    bool tap(std::string_view text);
    void hold(rt::Vec2 point, double seconds);
    // Lets go as soon as `isDone` says so, and after that many seconds at the latest.
    void holdUntil(rt::Vec2 point, const std::function<bool()>& isDone, double seconds);
    static constexpr double usualDragSeconds = 0.3;
    void drag(rt::Vec2 from, rt::Vec2 to, double seconds = usualDragSeconds);
    void wheel(rt::Vec2 point, float notches);
    void back();
    void away(double seconds);

    // Rasterises the last frame into a PNG file. Throws CheckFailed without GL, or if the file cannot be written.
    void shot(const std::filesystem::path& file);

    std::int64_t frame() const { return m_frame; }
    // Of all frames so far; time away does not count.
    double secondsPlayed() const { return m_secondsPlayed; }
    unsigned seed() const { return m_seed; }
    // On the frame thread, in the last frame.
    std::uint64_t allocations() const { return m_allocations; }

private:
    struct Parts;

    void finishGesture();

    std::unique_ptr<Parts> m_parts;
    unsigned m_seed = 0;
    std::int64_t m_frame = 0;
    double m_secondsPlayed = 0;
    std::uint64_t m_allocations = 0;
};

// Between the scripts' y, which runs down, and the runtime's, which runs up; either way.
constexpr rt::Vec2 flipped(rt::Vec2 point) {
    return {point.x, rt::designHeight - point.y};
}

} // namespace drive
