#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 as the standard has it: no overlong forms, no surrogates, nothing above U+10FFFF.
namespace rt::utf8 {

inline constexpr char32_t replacement = 0xFFFD;

struct Decoded {
    char32_t character = replacement;
    // The bytes taken: a whole character, or the longest start of one that cannot go on (at least one byte).
    std::size_t length = 0;
    bool valid = false;
};

// The first character of a text that is not empty.
Decoded decodeFront(std::string_view text);
bool isValid(std::string_view text);
void append(std::string& text, char32_t character);
// Each invalid stretch as one U+FFFD, the rest as it is.
std::string repaired(std::string_view text);
// The longest start of at most that many bytes that does not split a character.
std::string_view cutAt(std::string_view text, std::size_t most);
// Characters that text never draws: format and direction controls, zero widths, joiners, variation selectors.
bool isDefaultIgnorable(char32_t character);

} // namespace rt::utf8
