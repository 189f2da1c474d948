/*
 * Reads the path once with a flag for where a name starts, which refuses "a//b", "a/" and an empty
 * path alike.
 */
#include "runtime/storage/RelativePath.h"

namespace rt {

bool isConfinedPath(std::string_view path) {
    bool startsName = true;
    for (const char c : path) {
        // Without the cast, UTF-8 bytes above 127 would be negative where char is signed, and be
        // refused as control characters.
        if (static_cast<unsigned char>(c) < ' ' || (startsName && (c == '/' || c == '.')))
            return false;
        startsName = c == '/';
    }
    return !startsName;
}

} // namespace rt
