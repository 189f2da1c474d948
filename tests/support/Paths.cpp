/*
 * Gives the folders fixed at build time, and makes temporary ones with unique names.
 */
#include "tests/support/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace test {

std::filesystem::path sourceDir() {
    return TARN_SOURCE_DIR;
}

std::filesystem::path buildDir() {
    return TARN_BUILD_DIR;
}

std::filesystem::path packDir() {
    return buildDir() / "assets";
}

TempDir::TempDir() {
    std::string pattern = std::filesystem::temp_directory_path() / "tarn-test-XXXXXX";
    // Replaces the X's in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), pattern);
    m_path = pattern;
}

TempDir::~TempDir() {
    // Takes the error, so that a failed removal does not throw from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace test
