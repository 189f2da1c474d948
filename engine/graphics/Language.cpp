/*
 * Maps the game's languages to and from system codes, stored settings and font scripts. Unknown
 * system codes and numbers out of range both end in English.
 */
#include "engine/graphics/Language.h"

#include "engine/core/VXUtil.h"

#include <utility>

Language spokenLanguage(std::string_view language, std::string_view country) {
    constexpr std::pair<std::string_view, Language> byIsoCode[] = {
        {"ko", Language::Korean},  {"es", Language::Spanish}, {"ja", Language::Japanese},
        {"ru", Language::Russian}, {"de", Language::German},
    };
    // Chinese alone needs the country: CN means simplified, and anything else, even an empty
    // country, traditional.
    if (language == "zh")
        return country == "CN" ? Language::SimplifiedChinese : Language::TraditionalChinese;
    for (const auto& [code, spoken] : byIsoCode) {
        if (code == language)
            return spoken;
    }
    return Language::English;
}

// Stores the enumerator's number, so reordering Language would change the meaning of saved
// settings.
std::string settingOf(Language language) {
    return std::to_string(static_cast<int>(language));
}

Language languageOfSetting(std::string_view setting) {
    // A setting that is no number reads as 0, and so as Korean.
    const int number = VXUtil::StringToInt(setting);
    // The range check comes before the cast: 3 gives SimplifiedChinese, 8 gives English.
    return number >= 0 && number < languageCount ? static_cast<Language>(number) : Language::English;
}

rt::Font::Script scriptOf(Language language) {
    switch (language) {
    case Language::Korean: return rt::Font::Script::Korean;
    case Language::TraditionalChinese: return rt::Font::Script::TraditionalChinese;
    case Language::SimplifiedChinese: return rt::Font::Script::SimplifiedChinese;
    case Language::Japanese: return rt::Font::Script::Japanese;
    default: return rt::Font::Script::Other;
    }
}
