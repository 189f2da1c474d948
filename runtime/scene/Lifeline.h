#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace rt {

// Ends the game cleanly when its frame thread cannot: on SIGINT or SIGTERM, and when the connection to the display
// hangs up. It asks the loop to quit first. A frame thread that has not ended the program after `patience` is taken
// to be stuck, as in a buffer swap that never returns: then what the finished frames saved goes to the disk, which
// also releases the folder's lock, and the process ends, within `endsWithin` of the signal whatever the disk does;
// if that save fails, `lostProgress` is told first, as the program tells a failed save on its usual way out.
class Lifeline {
public:
    static constexpr std::chrono::milliseconds endsWithin{2900};
    static constexpr std::chrono::milliseconds patience{2000};
    // How long the last resort waits for a frame that is still running.
    static constexpr std::chrono::milliseconds framePatience{250};

    // Catches the two signals while it lives. The connection is a descriptor to watch for a hang-up, or -1.
    explicit Lifeline(int displayConnection = -1, std::function<void()> lostProgress = {});
    ~Lifeline();
    Lifeline(const Lifeline&) = delete;
    Lifeline& operator=(const Lifeline&) = delete;

    // True once a signal or a lost display asked the game to end: nobody may be at the desktop then.
    bool endedFromOutside() const { return m_endedFromOutside; }

private:
    void watch(int displayConnection);
    bool endsBy(std::chrono::milliseconds time) const;

    std::function<void()> m_lostProgress;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_endedFromOutside = false;
    std::thread m_thread;
};

} // namespace rt
