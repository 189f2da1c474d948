#pragma once

#include "Game/data/links/LeaderboardLink.h"

#include <chrono>

enum class RankingOutcome {
    Succeeded,
    Failed,
    // The player has gone to another world meanwhile, so the replies are dropped.
    Outdated,
};

// Runs on a worker. It holds copies of its inputs, and changes the game only through RankingCall::changes.
using RankingJob = std::function<bool(const LeaderboardLink& client, RankingCall& call)>;

// Runs the job on a thread of its own. In a later frame its changes are made, a failure's text becomes the client's
// last error, and `done` is called.
void startRankingJob(RankingJob job, std::function<void(RankingOutcome)> done);
// Blocks until no job is running, or for that long. For a run on a virtual clock.
void awaitRankingJobs(std::chrono::seconds patience);
