/*
 * Runs jobs on the scores from one writer thread and, for a database on disk, four reader threads.
 * Callers put a job and its callback on one of two queues, which share a mutex and a stop flag.
 * The writer takes whatever has gathered and commits it as one transaction before it answers any
 * of it, while each reader takes one job at a time on its own connection.
 */
#include "tools/leaderboard/Store.h"

#include "tools/leaderboard/PracticeOpponents.h"

#include <exception>

namespace leaderboard {
namespace {

constexpr std::size_t readerCount = 4;
// A bound on how long the first of a group waits for the last.
constexpr std::size_t largestGroup = 1000;
constexpr std::string_view inMemory = ":memory:";

} // namespace

Store::Store(const std::string& file) : m_writer(file, addPracticeOpponents) {
    if (file != inMemory) {
        for (std::size_t reader = 0; reader < readerCount; ++reader)
            m_readerScores.push_back(std::make_unique<Scores>(file, m_writer));
    }
    // Threads start last, since they use the scores built above at once. Each reader's thread
    // refers to the Scores object itself, not to the loop's pointer.
    m_threads.emplace_back([this] { writeGroups(); });
    for (const auto& scores : m_readerScores)
        m_threads.emplace_back([this, &scores = *scores] { readOn(scores); });
}

Store::~Store() {
    {
        // Set under the mutex, so that a thread between testing the flag and falling asleep cannot
        // miss the wake-up.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_writes.wake.notify_all();
    m_reads.wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void Store::write(Job job, Done done) {
    {
        const std::lock_guard lock(m_mutex);
        m_writes.tasks.push_back({std::move(job), std::move(done)});
    }
    m_writes.wake.notify_one();
}

void Store::read(Job job, Done done) {
    // Without readers nothing takes from m_reads, so a read there joins the writer's groups in its
    // turn.
    Queue& queue = m_readerScores.empty() ? m_writes : m_reads;
    {
        const std::lock_guard lock(m_mutex);
        queue.tasks.push_back({std::move(job), std::move(done)});
    }
    queue.wake.notify_one();
}

std::vector<Store::Task> Store::take(Queue& queue, std::size_t most) {
    std::unique_lock lock(m_mutex);
    queue.wake.wait(lock, [&] { return m_stopping || !queue.tasks.empty(); });
    std::vector<Task> taken;
    // Once stopping, this takes nothing even if tasks wait, and the empty result ends the calling
    // thread's loop.
    while (!m_stopping && !queue.tasks.empty() && taken.size() < most) {
        taken.push_back(std::move(queue.tasks.front()));
        queue.tasks.pop_front();
    }
    return taken;
}

void Store::writeGroups() {
    while (true) {
        std::vector<Task> group = take(m_writes, largestGroup);
        if (group.empty())
            return;
        bool written = true;
        try {
            m_writer.begin();
            for (Task& task : group) {
                m_writer.mark();
                if (task.job(m_writer))
                    m_writer.keep();
                else
                    m_writer.undo();
            }
            m_writer.commit();
        } catch (const std::runtime_error&) {
            m_writer.abandon();
            written = false;
        }
        // Outside the transaction, so nobody hears true before the commit. If the third of five
        // jobs throws a std::runtime_error, the last two never run and all five are told false.
        for (Task& task : group)
            task.done(written);
    }
}

void Store::readOn(Scores& scores) {
    while (true) {
        std::vector<Task> tasks = take(m_reads, 1);
        if (tasks.empty())
            return;
        // A read writes nothing, so a refusal is an answer like any other: its reply is in the job's hands.
        tasks.front().job(scores);
        tasks.front().done(true);
    }
}

} // namespace leaderboard
