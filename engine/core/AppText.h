#pragma once

#include <string>
#include <string_view>

namespace app {

// printf into a string of any length.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);

// Debugging hooks that stay silent; rt::log is the log.
[[gnu::format(printf, 1, 2)]] inline void Log(const char*, ...) {}
inline void _CheckDebug(const char*, const char*, int) {}

std::string TrimStr(std::string_view text);
// These two return an all-blank text unchanged.
std::string TrimLeftStr(std::string_view text);
std::string TrimRightStr(std::string_view text);

// A to Z as a to z; every other byte as it is.
constexpr char foldedAscii(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

// -1, 0 or 1; the shorter text always comes first, and bytes above 127 before ASCII.
int CompareNoCase(std::string_view a, std::string_view b);

} // namespace app
