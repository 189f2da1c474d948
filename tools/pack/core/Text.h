#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

// Nothing unless all of `text` is a decimal number that fits the type.
template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

std::string_view trim(std::string_view text);
// Empty pieces are kept.
std::vector<std::string> split(std::string_view text, char separator);
std::string replaceAll(std::string text, std::string_view from, std::string_view to);

} // namespace pack
