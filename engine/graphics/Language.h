#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The numbers are stored in the settings.
enum class Language : int {
    Korean,
    English,
    TraditionalChinese,
    SimplifiedChinese,
    Spanish,
    Japanese,
    Russian,
    German
};

inline constexpr int languageCount = 8;

// What the names of a language's tables end in.
constexpr std::string_view languageCode(Language language) {
    constexpr std::array<std::string_view, languageCount> codes{"kr", "en", "cn_t", "cn_s", "es", "jp", "ru", "de"};
    return codes[static_cast<std::size_t>(language)];
}
