#pragma once

#include <cstddef>
#include <functional>
#include <iterator>

namespace pack {

// Runs job(0) to job(count - 1) on all idle cores; a job may start jobs of its own. Every job runs even if some
// fail, and one Error then reports their faults in the jobs' order.
void runJobs(std::size_t count, const std::function<void(std::size_t)>& job);

template <typename Range, typename Job>
void forEachInParallel(Range&& items, Job job) {
    runJobs(std::size(items), [&](std::size_t index) { job(items[index]); });
}

} // namespace pack
