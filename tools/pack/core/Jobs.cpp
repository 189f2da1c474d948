/*
 * Runs numbered jobs on the calling thread and on helpers for idle cores. Each thread takes the
 * next index from a shared counter until none is left. Faults are kept by index, so they need no
 * lock and stay in order.
 */
#include "tools/pack/core/Jobs.h"

#include "tools/pack/core/Error.h"

#include <algorithm>
#include <atomic>
#include <semaphore>
#include <thread>
#include <vector>

namespace pack {

namespace {

std::counting_semaphore<>& idleCores() {
    // The calling thread takes a core too: eight cores leave seven helpers, and an unknown count
    // of 0 leaves none.
    static std::counting_semaphore<> cores(std::max(std::thread::hardware_concurrency(), 1U) - 1);
    return cores;
}

// A fault in a shared source fails every job that uses it, and is reported once.
void throwDistinct(const std::vector<std::string>& faults) {
    std::vector<std::string_view> distinct;
    for (const std::string& fault : faults) {
        if (!fault.empty() && std::ranges::find(distinct, fault) == distinct.end())
            distinct.push_back(fault);
    }
    if (!distinct.empty())
        throw Error(fmt::format("{}", fmt::join(distinct, "\n")));
}

} // namespace

void runJobs(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::vector<std::string> faults(count);
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t index = next++; index < count; index = next++) {
            try {
                job(index);
            } catch (const std::exception& error) {
                faults[index] = error.what();
            }
        }
    };

    std::vector<std::jthread> workers;
    // Four jobs start at most three helpers. try_acquire does not wait for a core, so a job that
    // starts jobs cannot deadlock here; without a free core the caller does all the work.
    while (workers.size() + 1 < count && idleCores().try_acquire()) {
        workers.emplace_back([&] {
            work();
            idleCores().release();
        });
    }
    work();
    // Joins the helpers, which must have ended before faults is read.
    workers.clear();
    throwDistinct(faults);
}

} // namespace pack
