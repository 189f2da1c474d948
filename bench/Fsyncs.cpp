#include "bench/Figure.h"
#include "runtime/Services.h"
#include "runtime/storage/FileSystem.h"
#include "runtime/storage/StorageInFront.h"
#include "tools/drive/Autoplay.h"
#include "tools/drive/Session.h"

#include <fmt/format.h>

#include <atomic>
#include <utility>

namespace {

constexpr double minute = 60;
constexpr double hour = 60 * minute;
// The first minutes go to the title, the first tutorial and a flurry of firsts; steady play comes after them.
constexpr double warmUp = 10 * minute;

// The system's calls, counting the syncs: each one waits for the disk.
class CountingFileSystem final : public rt::FileSystem {
public:
    explicit CountingFileSystem(std::atomic<long>& syncs) : m_syncs(syncs) {}

    std::error_code sync(const Path& path) override {
        ++m_syncs;
        return FileSystem::sync(path);
    }

private:
    std::atomic<long>& m_syncs;
};

// A player's disk keeps up with the game, so each batch is written on its own. Here frames run far faster than the
// clock, and batches that wait for a busy writer would merge: so each hand-over waits for the disk.
class KeptUpStorage final : public rt::StorageInFront {
public:
    void commit() override { behind().flush(); }
};

// A new player from the title on; the syncs of one hour of keen play after the warm-up.
bench::Result measureFsyncs() {
    std::atomic<long> syncs = 0;
    drive::Session session({.disk = [&] { return std::make_unique<CountingFileSystem>(syncs); }});
    const KeptUpStorage keptUp;
    drive::Autoplay autoplay(session);
    autoplay.play(warmUp, [] { return false; });
    const long before = syncs;
    autoplay.play(hour, [] { return false; });
    // The storage writes on a thread of its own; the count is complete once it has caught up.
    rt::storage().flush();
    return {static_cast<double>(syncs - before),
            fmt::format("(an hour of autoplay after {:.0f} minutes)", warmUp / minute)};
}

const bench::Figure figure("fsyncs", bench::atMost(8000), "none: syncs of an hour of play", measureFsyncs);

} // namespace
