#include "runtime/scene/Lifeline.h"
#include "runtime/storage/DiskStorage.h"
#include "tests/support/Paths.h"
#include "tests/support/TestRuntime.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>

namespace {

std::string textOf(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// As a frame thread caught in a buffer swap that never returns: it stays deaf to signals and to the loop's quit.
[[noreturn]] void stickInSwap(const std::filesystem::path& folder) {
    test::TestRuntime runtime;
    auto opened = rt::DiskStorage::open(folder);
    rt::services().storage = opened.storage.get();
    rt::storage().write("progress", {'4', '2'});
    rt::storage().commit();
    rt::storage().write("progress", {'4', '3'});
    const rt::Lifeline lifeline;
    raise(SIGTERM);
    while (true)
        pause();
}

TEST(Lifeline, AThreadOfItsOwnSavesAndEndsAGameStuckOutsideItsFrames) {
    const test::TempDir folder;
    EXPECT_EXIT(stickInSwap(folder.path()), testing::ExitedWithCode(0), "did not end by itself");
    EXPECT_EQ(textOf(folder.path() / "progress"), "43");
    EXPECT_TRUE(rt::DiskStorage::open(folder.path()).storage) << "the lock was kept";
}

} // namespace
