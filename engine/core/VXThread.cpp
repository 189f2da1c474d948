/*
 * Each start runs run() on a detached thread, and join waits for the newest job, then returns the
 * last stored result. Every thread shares ownership of Jobs, so the lock and the job list outlast
 * the VXThread if need be.
 */
#include "engine/core/VXThread.h"

#include <condition_variable>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

namespace {

thread_local const VXThread* ownerOfThisThread = nullptr;

} // namespace

struct VXThread::Jobs {
    std::mutex mutex;
    std::condition_variable finished;
    std::set<int> running;
    int latest = 0;
    int result = 0;
};

VXThread::VXThread() : m_jobs(std::make_shared<Jobs>()) {}

VXThread::~VXThread() = default;

int VXThread::start() {
    // Held until the job is listed: a job that ended at once could otherwise erase its number
    // before the insert, and join would wait forever.
    const std::scoped_lock lock(m_jobs->mutex);
    const int job = m_jobs->latest + 1;
    try {
        std::thread([this, jobs = m_jobs, job] { run_(*jobs, job); }).detach();
    } catch (const std::system_error& error) {
        return error.code().value();
    }
    m_jobs->latest = job;
    m_jobs->running.insert(job);
    return 0;
}

int VXThread::join() {
    std::unique_lock lock(m_jobs->mutex);
    // A job joining its own object would wait for itself, so it gets the result stored so far.
    if (ownerOfThisThread != this)
        m_jobs->finished.wait(lock, [this] { return !m_jobs->running.contains(m_jobs->latest); });
    return m_jobs->result;
}

void VXThread::run_(Jobs& jobs, int job) {
    ownerOfThisThread = this;
    const int result = run();
    const std::scoped_lock lock(jobs.mutex);
    jobs.result = result;
    jobs.running.erase(job);
    jobs.finished.notify_all();
}
