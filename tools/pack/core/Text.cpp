/*
 * Cuts and changes plain text. trim gives a view into the caller's text, which has to outlive it,
 * while split and replaceAll give new strings.
 */
#include "tools/pack/core/Text.h"

namespace pack {

std::string_view trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    return first == std::string_view::npos ? std::string_view{}
                                           : text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string> split(std::string_view text, char separator) {
    // Starts with one piece, so an empty text gives one empty piece, and "a,,b" split at commas
    // gives three.
    std::vector<std::string> pieces(1);
    for (const char character : text) {
        if (character == separator)
            pieces.emplace_back();
        else
            pieces.back() += character;
    }
    return pieces;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // Searching on behind the inserted text keeps it from being replaced again: "a" to "aa" turns
    // "aba" into "aabaa" and ends.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace pack
