/*
 * Checks that a game stuck outside its frames is still saved and ended after SIGTERM. EXPECT_EXIT
 * runs each stuck game in a child process, and the parent then judges its exit code, its error
 * output and the files it left. The storage has to be registered before the progress is written
 * and the Lifeline created before the signal is raised.
 */
#include "runtime/scene/Lifeline.h"
#include "runtime/storage/DiskStorage.h"
#include "tests/support/Paths.h"
#include "tests/support/TestRuntime.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// A file that cannot be opened reads as empty text.
std::string textOf(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// As a frame thread caught in a buffer swap that never returns: it stays deaf to signals and to the loop's quit.
// A blocked folder is one where the progress can no longer be written.
[[noreturn]] void stickInSwap(const std::filesystem::path& folder, bool blocked = false) {
    test::TestRuntime runtime;
    auto opened = rt::DiskStorage::open(folder);
    rt::services().storage = opened.storage.get();
    rt::storage().write("progress", {'4', '2'});
    rt::storage().commit();
    if (blocked) {
        // create_directories() would fail while "progress" is a file, so that goes first. The
        // folder inside keeps the new one from being empty, so a file cannot be renamed over it.
        std::filesystem::remove(folder / "progress");
        std::filesystem::create_directories(folder / "progress/inside");
    }
    // Left uncommitted on purpose: a "43" on disk afterwards can only come from the save at the
    // end.
    rt::storage().write("progress", {'4', '3'});
    const rt::Lifeline lifeline(-1, [] { std::fputs("the latest progress is lost\n", stderr); });
    raise(SIGTERM);
    // pause() returns after a handled signal, so the loop is what keeps this thread stuck.
    while (true)
        pause();
}

TEST(Lifeline, AThreadOfItsOwnSavesAndEndsAGameStuckOutsideItsFrames) {
    const test::TempDir folder;
    EXPECT_EXIT(stickInSwap(folder.path()), testing::ExitedWithCode(0), "did not end by itself");
    EXPECT_EQ(textOf(folder.path() / "progress"), "43");
    EXPECT_TRUE(rt::DiskStorage::open(folder.path()).storage) << "the lock was kept";
}

TEST(Lifeline, AStuckGameThatCannotSaveSaysSoBeforeItEnds) {
    const test::TempDir folder;
    EXPECT_EXIT(stickInSwap(folder.path(), true), testing::ExitedWithCode(EXIT_FAILURE), "the latest progress is lost");
}

// A disk whose syncs never return once it starts to hang, as a drive that was pulled.
class HangingDisk final : public rt::FileSystem {
public:
    explicit HangingDisk(const std::atomic<bool>& hangs) : m_hangs(hangs) {}

    std::error_code sync(const Path& path) override {
        // Checks the flag again after each signal that wakes pause(), so a signal alone does not
        // end the hang.
        while (m_hangs)
            pause();
        return FileSystem::sync(path);
    }

private:
    const std::atomic<bool>& m_hangs;
};

[[noreturn]] void stickOnAHangingDisk(const std::filesystem::path& folder) {
    test::TestRuntime runtime;
    std::atomic<bool> hangs = false;
    auto opened = rt::DiskStorage::open(folder, std::make_unique<HangingDisk>(hangs));
    rt::services().storage = opened.storage.get();
    rt::storage().write("progress", {'4', '2'});
    // Puts "42" on disk while syncs still return; the commit of "43" below is the one that meets
    // the hang.
    rt::storage().flush();
    hangs = true;
    rt::storage().write("progress", {'4', '3'});
    rt::storage().commit();
    const rt::Lifeline lifeline;
    raise(SIGTERM);
    while (true)
        pause();
}

TEST(Lifeline, EndsTheGameOnADiskThatDoesNotAnswerAndTheNextStartSaysSo) {
    const test::TempDir folder;
    EXPECT_EXIT(stickOnAHangingDisk(folder.path()), testing::ExitedWithCode(EXIT_FAILURE), "does not answer");
    const auto opened = rt::DiskStorage::open(folder.path());
    ASSERT_TRUE(opened.storage) << "the lock was kept";
    const auto told = opened.storage->takeFailure();
    // A missing report counts as Other, so it fails the comparison instead of reading an empty
    // optional.
    EXPECT_EQ(told ? told->problem : rt::SaveProblem::Other, rt::SaveProblem::LostAtEnd);
    // The write may or may not have landed before its sync hung, so either value will do, but not
    // a torn or empty file.
    EXPECT_THAT(textOf(folder.path() / "progress"), testing::AnyOf("42", "43"));
}

} // namespace
