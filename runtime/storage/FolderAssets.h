#pragma once

#include "runtime/storage/Assets.h"

#include <filesystem>

namespace rt {

// The content pack as a folder on the disk. Safe on any thread.
class FolderAssets final : public Assets {
public:
    explicit FolderAssets(std::filesystem::path root) : m_root(std::move(root)) {}

    const std::filesystem::path& root() const { return m_root; }

    bool exists(std::string_view path) const override;
    std::optional<Bytes> read(std::string_view path) const override;

private:
    std::filesystem::path m_root;
};

} // namespace rt
