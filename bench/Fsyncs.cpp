#include "bench/Figure.h"
#include "runtime/MemberOf.h"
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

struct DiskCounts {
    // Each sync waits for the disk.
    std::atomic<long> syncs = 0;
    // What the storage hands the file system to write.
    std::atomic<long> bytes = 0;
};

// The system's calls, counted.
class CountingFileSystem final : public rt::FileSystem {
public:
    explicit CountingFileSystem(DiskCounts& counts) : m_counts(counts) {}

    std::error_code write(const Path& file, rt::ByteView bytes) override {
        m_counts.bytes += static_cast<long>(bytes.size());
        return FileSystem::write(file, bytes);
    }
    std::error_code append(const Path& file, rt::ByteView bytes) override {
        m_counts.bytes += static_cast<long>(bytes.size());
        return FileSystem::append(file, bytes);
    }
    std::error_code sync(const Path& path) override {
        ++m_counts.syncs;
        return FileSystem::sync(path);
    }

private:
    DiskCounts& m_counts;
};

// A player's disk keeps up with the game, so each batch is written on its own. Here frames run far faster than the
// clock, and batches that wait for a busy writer would merge: so each hand-over waits for the disk.
class KeptUpStorage final : public rt::StorageInFront {
public:
    void commit() override { behind().flush(); }
};

// A new player from the title on; what one hour of keen play after the warm-up asks of the disk.
bench::Result measureHour(rt::MemberOf<DiskCounts, std::atomic<long>> count, double scale) {
    DiskCounts counts;
    drive::Session session({.disk = [&] { return std::make_unique<CountingFileSystem>(counts); }});
    const KeptUpStorage keptUp;
    drive::Autoplay autoplay(session);
    autoplay.play(warmUp, [] { return false; });
    const long before = counts.*count;
    autoplay.play(hour, [] { return false; });
    // The storage writes on a thread of its own; the count is complete once it has caught up.
    rt::storage().flush();
    return {static_cast<double>(counts.*count - before) / scale,
            fmt::format("(an hour of autoplay after {:.0f} minutes)", warmUp / minute)};
}

constexpr double megabyte = 1e6;

const bench::Figure syncs("fsyncs", bench::atMost(2000), "none: syncs of an hour of play",
                          [] { return measureHour(&DiskCounts::syncs, 1); });
const bench::Figure bytes("disk-bytes", bench::atMost(10), "none: megabytes written in an hour of play",
                          [] { return measureHour(&DiskCounts::bytes, megabyte); });

} // namespace
