/*
 * Grows and shrinks a set of threads that run queued tasks. Enqueuing starts a thread when the
 * waiting ones are too few, and a thread left idle for ten seconds notes its id and ends, to be
 * joined by a later enqueue or by the shutdown.
 */
#include "tools/leaderboard/Workers.h"

#include <algorithm>
#include <chrono>

namespace leaderboard {
namespace {

constexpr auto idleLife = std::chrono::seconds(10);

} // namespace

Workers::~Workers() {
    shutdown();
}

Workers::Enqueued Workers::enqueue(std::function<void()> task) {
    const std::lock_guard lock(m_mutex);
    joinRetired();
    m_tasks.push_back(std::move(task));
    // Compares with the whole queue, as a notified thread counts as idle until it has the mutex
    // again: with one idle thread, a second task queued before it wakes makes 2 > 1 and starts
    // another.
    if (m_tasks.size() > m_idle && m_threads.size() < m_most)
        m_threads.emplace_back([this] { work(); });
    else
        m_wake.notify_one();
    return static_cast<Enqueued>(true);
}

void Workers::shutdown() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    // Joined without the mutex, which the threads need to finish. A second call finds no threads
    // left.
    std::vector<std::thread> threads;
    {
        const std::lock_guard lock(m_mutex);
        threads = std::move(m_threads);
        m_threads.clear();
    }
    for (std::thread& thread : threads)
        thread.join();
}

void Workers::work() {
    std::unique_lock lock(m_mutex);
    while (true) {
        ++m_idle;
        const bool woken = m_wake.wait_for(lock, idleLife, [this] { return m_stopping || !m_tasks.empty(); });
        --m_idle;
        if (m_tasks.empty()) {
            // A thread cannot join itself, so it leaves its id. When stopping, it returns only
            // once the queue is empty.
            if (!woken && !m_stopping)
                m_retired.push_back(std::this_thread::get_id());
            if (!woken || m_stopping)
                return;
            continue;
        }
        std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

// Those that have ended by themselves; called with the mutex held.
void Workers::joinRetired() {
    for (const std::thread::id retired : m_retired) {
        const auto thread = std::ranges::find(m_threads, retired, &std::thread::get_id);
        if (thread != m_threads.end()) {
            thread->join();
            m_threads.erase(thread);
        }
    }
    m_retired.clear();
}

} // namespace leaderboard
