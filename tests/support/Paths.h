#pragma once

#include <filesystem>

namespace test {

std::filesystem::path sourceDir();
std::filesystem::path buildDir();
// The compiled content.
std::filesystem::path packDir();

// A new empty folder that is removed with this object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace test
