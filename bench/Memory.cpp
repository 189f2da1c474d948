#include "bench/Figure.h"
#include "tools/drive/Autoplay.h"
#include "tools/drive/Session.h"

#include <fmt/format.h>

#include <malloc.h>

#include <algorithm>
#include <vector>

namespace {

constexpr double minute = 60;
constexpr double hour = 60 * minute;
constexpr double wholePlay = 8 * hour;
// The heap rises with the stage and falls after each return, so one moment says little: each hour is judged by the
// median of its last half hour, sampled every minute.
constexpr double sampledPart = hour / 2;
constexpr double bytesPerMegabyte = 1024.0 * 1024.0;

// Bytes handed out by malloc, from its arenas and as mappings of their own.
double heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

double median(std::vector<double> samples) {
    std::ranges::nth_element(samples, samples.begin() + samples.size() / 2);
    return samples[samples.size() / 2];
}

class Player {
public:
    Player() : m_autoplay(m_session) {}

    void play(double seconds) {
        m_autoplay.play(seconds, [] { return false; });
        m_played += seconds;
    }

    // Plays on until the end of that hour, and gives the median heap of its last half hour.
    double medianHeapUntil(double endOfHour) {
        play(endOfHour - sampledPart - m_played);
        std::vector<double> samples;
        while (m_played < endOfHour) {
            play(minute);
            samples.push_back(heapInUse());
        }
        return median(std::move(samples));
    }

private:
    drive::Session m_session;
    drive::Autoplay m_autoplay;
    double m_played = 0;
};

// A new player from the title on. What the first hour builds up is the game's; growth after it would be a leak.
bench::Result measureMemory() {
    Player player;
    const double firstHour = player.medianHeapUntil(hour);
    const double eighthHour = player.medianHeapUntil(wholePlay);
    return {eighthHour / firstHour, fmt::format("({:.1f} MB in the first hour, {:.1f} MB in the eighth)",
                                                firstHour / bytesPerMegabyte, eighthHour / bytesPerMegabyte)};
}

const bench::Figure figure("memory", bench::atMost(1.1), "the heap of the first hour", measureMemory);

} // namespace
