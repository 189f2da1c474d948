#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

inline ByteSpan asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::optional<Bytes> tryReadBytes(const fs::path& file);
Bytes readBytes(const fs::path& file);
std::string readText(const fs::path& file);

// Other processes see the old file or the new one, never a part. Makes the folders on the way.
void writeAtomically(const fs::path& file, ByteSpan bytes);
// Leaves an equal file and its time alone, so that nothing is rebuilt on its account.
void writeIfChanged(const fs::path& file, ByteSpan bytes);

// The files anywhere below `folder`, sorted; only those with `extension` (".yaml") if one is given.
std::vector<fs::path> listFiles(const fs::path& folder, std::string_view extension = {});

} // namespace pack
