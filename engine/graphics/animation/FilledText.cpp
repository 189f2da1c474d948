#include "engine/graphics/animation/FilledText.h"

#include <algorithm>
#include <cstdio>

namespace ani {
namespace {

constexpr std::size_t maxFlags = 4;
constexpr std::size_t maxDigits = 3;
constexpr std::size_t maxModifiers = 2;
// Room for the percent sign, flags, width, precision, the letter and the end.
constexpr std::size_t longestConversion = 16;

// Takes up to `limit` leading characters of the set off the text.
void skip(std::string_view& text, std::string_view set, std::size_t limit) {
    text.remove_prefix(std::min({text.find_first_not_of(set), text.size(), limit}));
}

// A conversion as printf may see it: without the size modifiers, which could disagree with the value.
struct Conversion {
    std::array<char, longestConversion> format{};
    std::size_t length = 0; // in the pattern; 0 when none starts there
};

Conversion conversionAt(std::string_view text, std::string_view letters) {
    constexpr std::string_view digits = "0123456789";
    if (!text.starts_with('%'))
        return {};
    std::string_view rest = text.substr(1);
    skip(rest, "-+0", maxFlags);
    skip(rest, digits, maxDigits);
    if (rest.starts_with('.')) {
        rest.remove_prefix(1);
        skip(rest, digits, maxDigits);
    }
    const std::string_view head = text.substr(0, text.size() - rest.size());
    skip(rest, "hl", maxModifiers);
    if (rest.empty() || letters.find(rest.front()) == std::string_view::npos)
        return {};

    Conversion conversion{.length = text.size() - rest.size() + 1};
    *std::ranges::copy(head, conversion.format.begin()).out = rest.front();
    return conversion;
}

} // namespace

template <typename Value>
void FilledText::fill(std::string_view pattern, std::string_view letters, Value value) {
    while (!pattern.empty() && m_length < maxLength) {
        if (const Conversion conversion = conversionAt(pattern, letters); conversion.length > 0) {
            const int wanted =
                std::snprintf(&m_bytes[m_length], m_bytes.size() - m_length, conversion.format.data(), value);
            m_length = std::min(m_length + static_cast<std::size_t>(std::max(wanted, 0)), maxLength);
            pattern.remove_prefix(conversion.length);
            letters = {};
        } else {
            m_bytes[m_length++] = pattern.front();
            pattern.remove_prefix(pattern.starts_with("%%") ? 2 : 1);
        }
    }
}

FilledText::FilledText(std::string_view pattern, int value) {
    fill(pattern, "diuxXo", value);
}

FilledText::FilledText(std::string_view pattern, float value) {
    fill(pattern, "fFeEgG", static_cast<double>(value));
}

FilledText::FilledText(std::string_view pattern, std::string_view value) {
    Buffer terminated{};
    value.copy(terminated.data(), maxLength);
    fill(pattern, "s", terminated.data());
}

} // namespace ani
