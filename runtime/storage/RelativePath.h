#pragma once

#include <string_view>

namespace rt {

// Whether the path names a file below the folder it is relative to. Refused are absolute paths, empty names,
// control characters, and names that start with a dot: those lead out of the folder or belong to the storage itself.
bool isConfinedPath(std::string_view path);

} // namespace rt
