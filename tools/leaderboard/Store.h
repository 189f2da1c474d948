#pragma once

#include "tools/leaderboard/Scores.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace leaderboard {

// The scores, on threads of their own. Writes that arrive together go to the disk in one transaction, and reads run
// beside them on connections of their own.
class Store {
public:
    // Does its work, and says whether what it wrote is to be kept. It throws nothing.
    using Job = std::function<bool(Scores&)>;
    // Told once the job's writes are on the disk (true) or lost with their group (false); a read is always told true.
    // On a database thread.
    using Done = std::function<void(bool)>;

    // Throws what Scores throws. A file of ":memory:" has no readers beside the writer.
    explicit Store(const std::string& file);
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    // Finishes the group that is being written; what waits is dropped unanswered.
    ~Store();

    void write(Job job, Done done);
    void read(Job job, Done done);

private:
    struct Task {
        Job job;
        Done done;
    };
    struct Queue {
        std::deque<Task> tasks;
        std::condition_variable wake;
    };

    void writeGroups();
    void readOn(Scores& scores);
    // The next tasks, at most that many; none once stopping.
    std::vector<Task> take(Queue& queue, std::size_t most);

    Scores m_writer;
    std::vector<std::unique_ptr<Scores>> m_readerScores;
    std::mutex m_mutex;
    Queue m_writes;
    Queue m_reads;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace leaderboard
