#pragma once

#include <memory>

// Runs a job off the frame thread, on a new detached thread for each start. The object must outlive its jobs.
// A job hands its results over through rt::frameQueue(), or behind an atomic flag that it sets last.
class VXThread {
public:
    VXThread();
    // Neither stops a job nor waits for it.
    virtual ~VXThread();
    VXThread(const VXThread&) = delete;
    VXThread& operator=(const VXThread&) = delete;

    // From any thread, also from the job itself. 0, or the error number when no thread could be made.
    int start();
    // Waits for the job that was started last, except inside a job of this object.
    // Returns the result of the job that finished last.
    int join();

    virtual int run() { return 0; }

private:
    struct Jobs;

    void run_(Jobs& jobs, int job);

    // Shared with the threads, which still signal through it when a waiter has already destroyed this object.
    std::shared_ptr<Jobs> m_jobs;
};
