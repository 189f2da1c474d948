/*
 * Gathers tasks under a lock and runs them in posting order on the caller's thread.
 */
#include "runtime/FrameQueue.h"

#include "runtime/Immortal.h"

namespace rt {

void FrameQueue::post(std::function<void()> task) {
    const std::scoped_lock lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

void FrameQueue::runPosted() {
    std::vector<std::function<void()>> due;
    {
        const std::scoped_lock lock(m_mutex);
        // Emptying the list here lets tasks run unlocked, so one may call post() without deadlock.
        due.swap(m_tasks);
    }
    for (const auto& task : due)
        task();
}

FrameQueue& frameQueue() {
    static Immortal<FrameQueue> queue;
    return *queue;
}

} // namespace rt
