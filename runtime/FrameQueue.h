#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace rt {

// Carries work to the frame thread: workers' results and the answers of device services.
class FrameQueue {
public:
    // From any thread. The task runs at the start of a later frame, never inside this call.
    void post(std::function<void()> task);

    // Runs what was posted before this call; what those tasks post waits for the next one.
    void runPosted();

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_tasks;
};

// The process's one queue. It outlives every worker.
FrameQueue& frameQueue();

} // namespace rt
