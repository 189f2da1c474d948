#include "tests/support/Paths.h"
#include "tests/support/Process.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace {

// `sudo cmake --install build` writes the manifest into the build folder as root; the owner of that folder must
// still be able to write it, or their next install, elsewhere or as themselves, fails at its last step.
TEST(InstallTest, AnInstallAsRootLeavesItsManifestToTheOwnerOfTheBuildFolder) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root installs as root";
    constexpr uid_t owner = 65534;
    const test::TempDir build;
    ASSERT_EQ(chown(build.path().c_str(), owner, owner), 0);
    const std::filesystem::path manifest = build.path() / "install_manifest.txt";
    const test::TempDir scripts;
    // What the install does first, and what cmake does last.
    std::ofstream(scripts.path() / "install.cmake")
        << fmt::format("include(\"{}\")\ntarn_own_manifest(\"{}\")\nfile(WRITE \"{}\" \"/usr/local/bin/tarn\")\n",
                       (test::sourceDir() / "cmake/Install.cmake").string(), build.path().string(), manifest.string());
    for (int installs = 0; installs < 2; ++installs) {
        const auto [status, log] =
            test::Process(fmt::format("'{}' -P '{}'", TARN_CMAKE, (scripts.path() / "install.cmake").string()))
                .finish();
        ASSERT_EQ(status, 0) << log;
        struct stat facts = {};
        ASSERT_EQ(stat(manifest.c_str(), &facts), 0);
        EXPECT_EQ(facts.st_uid, owner);
    }
}

} // namespace
