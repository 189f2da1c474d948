/*
 * Answers lookups from files under the root folder, turning away a path that is not confined
 * before touching the disk.
 */
#include "runtime/storage/FolderAssets.h"

#include "runtime/storage/FileSystem.h"
#include "runtime/storage/RelativePath.h"

namespace rt {

bool FolderAssets::exists(std::string_view path) const {
    return isConfinedPath(path) && isFile(m_root / path);
}

std::optional<Bytes> FolderAssets::read(std::string_view path) const {
    return isConfinedPath(path) ? readFile(m_root / path) : std::nullopt;
}

} // namespace rt
