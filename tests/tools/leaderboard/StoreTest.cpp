#include "tools/leaderboard/Store.h"
#include "tests/support/Paths.h"

#include <gmock/gmock.h>

#include <future>

namespace {

using namespace std::chrono_literals;

constexpr int board = 17;
// Only a guard against a test that never ends: the answers come at once or never.
constexpr auto patience = 60s;

// Reads have connections of their own: while a group of writes is still being written, a read answers from what is
// on the disk.
TEST(StoreThreads, AReadIsAnsweredWhileAGroupOfWritesIsOpen) {
    const test::TempDir folder;
    leaderboard::Store store((folder.path() / "scores.db").string());
    std::promise<void> held;
    std::promise<void> release;
    std::promise<bool> written;
    store.write(
        [&](leaderboard::Scores& scores) {
            scores.submit(board, {"late", 2, "x"});
            held.set_value();
            release.get_future().wait();
            return true;
        },
        [&](bool done) { written.set_value(done); });
    held.get_future().wait();

    std::promise<std::optional<leaderboard::Entry>> found;
    auto answer = found.get_future();
    store.read(
        [&](leaderboard::Scores& scores) {
            found.set_value(scores.find(board, "late"));
            return true;
        },
        [](bool) {});
    ASSERT_EQ(answer.wait_for(patience), std::future_status::ready) << "the read waited for the writes";
    EXPECT_FALSE(answer.get().has_value());

    release.set_value();
    auto done = written.get_future();
    ASSERT_EQ(done.wait_for(patience), std::future_status::ready);
    EXPECT_TRUE(done.get());
}

} // namespace
