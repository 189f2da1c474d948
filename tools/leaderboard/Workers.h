#pragma once

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace leaderboard {

// A thread for each connection, up to a limit, so that peers who connect and send nothing hold up only themselves.
// Threads that have had nothing to do for a while end.
class Workers final : public httplib::TaskQueue {
public:
    explicit Workers(std::size_t most) : m_most(most) {}
    ~Workers() override;

    // Newer versions of the library have enqueue return whether the task was taken; older ones return nothing.
    using Enqueued = decltype(std::declval<httplib::TaskQueue&>().enqueue(std::function<void()>()));

    // Always takes the task.
    Enqueued enqueue(std::function<void()> task) override;
    // Runs what is queued still, and waits for every thread.
    void shutdown() override;

private:
    void work();
    void joinRetired();

    const std::size_t m_most;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    std::vector<std::thread> m_threads;
    std::vector<std::thread::id> m_retired;
    std::size_t m_idle = 0;
    bool m_stopping = false;
};

} // namespace leaderboard
