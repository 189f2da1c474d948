#pragma once

#include "runtime/storage/StorageInFront.h"

namespace test {

// The game's storage, counting the batches handed to the disk. Frames here run far faster than the disk, which
// merges what waits, so the disk's own count would tell its speed rather than the game's cadence.
class CountedStorage final : public rt::StorageInFront {
public:
    int commits() const { return m_commits; }

    void commit() override {
        ++m_commits;
        behind().commit();
    }

private:
    int m_commits = 0;
};

} // namespace test
