/*
 * Formats text as printf does, trims blanks from its ends and compares it without regard to ASCII
 * case. The trimming functions return copies, so their results do not depend on the text passed
 * in.
 */
#include "engine/core/AppText.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace app {
namespace {

constexpr std::string_view blanks = " \t\n\v";
constexpr std::string_view blanksAndControls = " \t\n\v\f\r\a\b";

// Bytes compare as signed, on every machine.
signed char folded(char letter) {
    return static_cast<signed char>(foldedAscii(letter));
}

} // namespace

std::string Format(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    // The first pass writes nothing and only finds the length. It uses up the argument list, so
    // the second pass has to start it again.
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);

    // A formatting error gives a negative length, which becomes an empty text.
    std::string text(std::max(length, 0), '\0');
    va_start(arguments, format);
    // The extra byte is the string's own terminator, where vsnprintf puts its zero.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}

// Takes more control characters off than the two functions below, and turns an all-blank text into
// an empty one.
std::string TrimStr(std::string_view text) {
    const std::size_t first = text.find_first_not_of(blanksAndControls);
    if (first == text.npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(blanksAndControls) + 1 - first));
}

std::string TrimLeftStr(std::string_view text) {
    const std::size_t first = text.find_first_not_of(blanks);
    return std::string(first == text.npos ? text : text.substr(first));
}

std::string TrimRightStr(std::string_view text) {
    const std::size_t last = text.find_last_not_of(blanks);
    return std::string(last == text.npos ? text : text.substr(0, last + 1));
}

int CompareNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const auto [inA, inB] = std::ranges::mismatch(a, b, {}, folded, folded);
    // The sizes are equal here, so reaching the end of one text means that both match.
    if (inA == a.end())
        return 0;
    return folded(*inA) < folded(*inB) ? -1 : 1;
}

} // namespace app
