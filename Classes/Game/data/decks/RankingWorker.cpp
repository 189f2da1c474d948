/*
 * Runs leaderboard jobs on threads of their own and brings the results back to the frame thread. A
 * worker captures the player, world and seed when it is created, runs its job and posts itself to
 * the frame queue, where finish applies the changes and reports the outcome. A shared count of
 * running jobs serves awaitRankingJobs.
 */
#include "Game/data/decks/RankingWorker.h"

#include "Game/data/Options.h"
#include "Game/data/links/Neighbours.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/core/VXThread.h"
#include "runtime/FrameQueue.h"
#include "runtime/Immortal.h"

#include <condition_variable>
#include <memory>

namespace {

// The seed leaves the shared engine alone, and yet repeats when a run is replayed.
RankingCall prepareCall() {
    static unsigned callCount = 0;
    RankingCall call;
    call.service = neighbour::leaderboard().service();
    call.world = currentWorld();
    call.playerId = neighbour::online().playerId();
    call.displayName = neighbour::online().displayName();
    call.seed = VXRandomUtility::m_seed + callCount++;
    return call;
}

struct RunningJobs {
    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;

    void add(int jobs) {
        const std::lock_guard lock(mutex);
        count += jobs;
        changed.notify_all();
    }
};

RunningJobs& runningJobs() {
    static rt::Immortal<RunningJobs> jobs;
    return *jobs;
}

// Owns itself until the frame thread has taken its result.
class RankingWorker : public VXThread {
public:
    RankingWorker(RankingJob job, std::function<void(RankingOutcome)> done)
        : m_job(std::move(job)), m_done(std::move(done)) {}

    static void launch(const std::shared_ptr<RankingWorker>& worker) {
        // Ownership and count come before start, because the thread may reach handOver before
        // start returns.
        worker->m_self = worker;
        runningJobs().add(1);
        if (worker->start() != 0) {
            // A thread that did not start still reports through the queue, so its failure takes
            // the same path as any other.
            worker->m_call.error = LeaderboardLink::networkError;
            worker->handOver(false);
        }
    }

    int run() override {
        const bool succeeded = m_job(m_client, m_call);
        handOver(succeeded);
        return succeeded;
    }

private:
    void handOver(bool succeeded) {
        // Posted before the count drops, so a count of zero means the results are queued. No
        // member is used here after the post, as the frame thread may already have freed the
        // worker.
        rt::frameQueue().post([self = std::move(m_self), succeeded] { self->finish(succeeded); });
        runningJobs().add(-1);
    }

    void finish(bool succeeded) {
        if (m_call.world != currentWorld())
            return m_done(RankingOutcome::Outdated);
        // These run for a failed job too: a score accepted before a later step failed must still
        // be confirmed.
        for (const auto& change : m_call.changes)
            change();
        if (!succeeded && !m_call.error.empty())
            m_client.m_lastError = m_call.error;
        m_done(succeeded ? RankingOutcome::Succeeded : RankingOutcome::Failed);
    }

    RankingJob m_job;
    std::function<void(RankingOutcome)> m_done;
    LeaderboardLink& m_client = neighbour::leaderboard();
    RankingCall m_call = prepareCall();
    std::shared_ptr<RankingWorker> m_self;
};

} // namespace

void startRankingJob(RankingJob job, std::function<void(RankingOutcome)> done) {
    RankingWorker::launch(std::make_shared<RankingWorker>(std::move(job), std::move(done)));
}

void awaitRankingJobs(std::chrono::seconds patience) {
    RunningJobs& jobs = runningJobs();
    std::unique_lock lock(jobs.mutex);
    // By the time this ends with a count of zero the results are queued, but not necessarily
    // applied.
    jobs.changed.wait_for(lock, patience, [&] { return jobs.count == 0; });
}
