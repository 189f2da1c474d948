#pragma once

#include "runtime/scene/Font.h"

#include <array>
#include <cstddef>
#include <string>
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

// Where the settings keep the player's choice.
inline constexpr std::string_view languageSettingKey = "LANGUAGE";

// The game's language for a system's ISO 639-1 language and ISO 3166-1 country; English for one it does not speak.
Language spokenLanguage(std::string_view language, std::string_view country);
// How the settings hold a language, and what such a setting stands for.
std::string settingOf(Language language);
Language languageOfSetting(std::string_view setting);
// How the font writes the characters that the languages share.
rt::Font::Script scriptOf(Language language);
