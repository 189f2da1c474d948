#include "runtime/scene/StartFailure.h"
#include "runtime/Host.h"
#include "runtime/storage/DiskStorage.h"
#include "tests/support/Paths.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <optional>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

struct Box {
    std::string title;
    std::string message;
};

// What the player sees when the game refuses to start, as main() tells it.
std::optional<Box> refusalOf(const rt::HostOptions& options, std::string& line) {
    std::optional<Box> shown;
    try {
        const rt::Host host(options);
    } catch (const std::runtime_error& error) {
        testing::internal::CaptureStderr();
        rt::tellStartFailure("tarn", "Tarn", error.what(), [&](const char* title, const char* message) {
            shown = Box{title, message};
        });
        line = testing::internal::GetCapturedStderr();
    }
    return shown;
}

TEST(StartFailure, EveryRefusalIsALineAndABox) {
    const test::TempDir folder;
    const fs::path data = folder.path() / "data";
    const auto held = rt::DiskStorage::open(data);
    // Root writes through any mode, but not into the kernel's folders.
    const fs::path unwritable = geteuid() == 0 ? fs::path("/sys/kernel/tarn") : folder.path() / "locked/data";
    fs::create_directories(folder.path() / "locked");
    fs::permissions(folder.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const std::pair<rt::HostOptions, const char*> refusals[] = {
        {{.data = data, .assets = test::packDir(), .headless = true}, "another copy"},
        {{.data = unwritable, .assets = test::packDir(), .headless = true}, "cannot write"},
        {{.data = folder.path() / "other", .assets = folder.path() / "no content", .headless = true}, "no content"},
    };
    for (const auto& [options, reason] : refusals) {
        SCOPED_TRACE(reason);
        std::string line;
        const std::optional<Box> box = refusalOf(options, line);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->title, "Tarn");
        EXPECT_THAT(box->message, testing::AllOf(HasSubstr("cannot start"), HasSubstr(reason)));
        EXPECT_THAT(line, testing::AllOf(testing::StartsWith("tarn: "), HasSubstr(reason), testing::EndsWith("\n")));
    }
    fs::permissions(folder.path() / "locked", fs::perms::owner_all);
}

} // namespace
