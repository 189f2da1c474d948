/*
 * Checks how a start that cannot go on is reported: the refusal a host throws over a folder it
 * cannot use, the split of a failure between log and box, and when the drawn box declines to show.
 * The first test builds hosts on folders spoiled in different ways and compares each exception as
 * a value. The other two build no host and hand the words straight to the functions under test.
 */
#include "runtime/scene/StartFailure.h"
#include "runtime/Host.h"
#include "runtime/StartRefusal.h"
#include "runtime/scene/DrawnBox.h"
#include "runtime/storage/DiskStorage.h"
#include "tests/support/Paths.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <optional>

namespace {

namespace fs = std::filesystem;
using Reason = rt::StartRefusal::Reason;
using testing::HasSubstr;

// Empty means that the host was built; it is destroyed again before the return. An exception of
// another type is not caught here and fails the test.
std::optional<rt::StartRefusal> refusalOf(const rt::HostOptions& options) {
    try {
        const rt::Host host(options);
    } catch (const rt::StartRefusal& refusal) {
        return refusal;
    }
    return std::nullopt;
}

TEST(StartFailure, EveryRefusalNamesItsReasonAndFolder) {
    const test::TempDir folder;
    const fs::path data = folder.path() / "data";
    // Stays open through the loop, since the first row expects this folder to be in use already.
    const auto held = rt::DiskStorage::open(data);
    // Root writes through any mode, but not into the kernel's folders.
    const fs::path unwritable = geteuid() == 0 ? fs::path("/sys/kernel/tarn") : folder.path() / "locked/data";
    fs::create_directories(folder.path() / "locked");
    // Without the write bit, nothing can be created inside, so "locked/data" cannot come into
    // being.
    fs::permissions(folder.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path noContent = folder.path() / "no content";
    const fs::path emptyContent = folder.path() / "empty";
    fs::create_directories(emptyContent);
    // Saves on a drive that is not mounted.
    const fs::path unmounted = folder.path() / "unmounted";
    fs::create_directories(unmounted);
    // A link may be made to a target that does not exist, so the entry is there but leads nowhere.
    // The refusal must name the link, not the data folder around it.
    fs::create_symlink("/media/tarn-absent/asset_tarn", unmounted / "asset_tarn");
    const std::tuple<rt::HostOptions, Reason, fs::path, const char*> refusals[] = {
        {{.data = data, .assets = test::packDir(), .headless = true}, Reason::AnotherCopy, data, "another copy"},
        {{.data = unwritable, .assets = test::packDir(), .headless = true},
         Reason::UnwritableFolder,
         unwritable,
         "cannot write"},
        {{.data = unmounted, .assets = test::packDir(), .headless = true},
         Reason::Unreadable,
         unmounted / "asset_tarn",
         "cannot read"},
        {{.data = folder.path() / "other", .assets = noContent, .headless = true},
         Reason::NoContent,
         noContent,
         "no content"},
        {{.data = folder.path() / "other", .assets = emptyContent, .headless = true},
         Reason::NoContent,
         emptyContent,
         "no content"},
    };
    for (const auto& [options, reason, about, line] : refusals) {
        SCOPED_TRACE(line);
        const std::optional<rt::StartRefusal> refusal = refusalOf(options);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->reason(), reason);
        EXPECT_EQ(refusal->folder(), about);
        EXPECT_THAT(refusal->what(), testing::AllOf(HasSubstr(line), HasSubstr(about.string())));
    }
    fs::permissions(folder.path() / "locked", fs::perms::owner_all);
}

TEST(StartFailure, TheReasonGoesToTheLogAndTheWordsToTheBox) {
    // Stays empty unless the callback runs, which is how the test knows that a box was asked for.
    std::optional<rt::BoxWords> shown;
    testing::internal::CaptureStderr();
    rt::tellStartFailure("tarn", "the reason", {.title = "Tarn", .message = "The words", .button = "OK"},
                         [&](const rt::BoxWords& words) { shown = words; });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tarn: the reason\n");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "Tarn");
    EXPECT_EQ(shown->message, "The words");
}

// Then SDL's box stands in, where there is a display at all.
TEST(StartFailure, TheGamesOwnBoxNeedsAFontAndADisplay) {
    const rt::BoxWords words{.title = "Tarn", .message = "The words", .button = "OK"};
    const test::TempDir folder;
    const std::filesystem::path noFont = folder.path() / "no font.ttc";
    // This changes the environment of the whole process, so later tests in it see no display
    // either.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(rt::showDrawnBox(words, std::span(&noFont, 1)));
    EXPECT_FALSE(rt::showDrawnBox(words));
}

} // namespace
