#pragma once

#include "tools/pack/core/Error.h"
#include "tools/pack/core/Files.h"

#include <array>

namespace pack {

// The codes that end the names of the per-language files. English is the source of the others.
inline constexpr std::array<std::string_view, 8> languages{"en", "kr", "cn_t", "cn_s", "es", "jp", "ru", "de"};

// One text in every language.
class Translations {
public:
    static constexpr std::size_t english = 0;

    void set(std::size_t language, std::string text) { m_texts[language] = std::move(text); }
    bool has(std::size_t language) const { return m_texts[language].has_value(); }
    // English stands in for a missing translation.
    const std::string& in(std::size_t language) const { return *m_texts[has(language) ? language : english]; }

private:
    std::array<std::optional<std::string>, languages.size()> m_texts;
};

// One file of assets/strings.
struct Topic {
    struct Entry {
        std::string key;
        int number = 0;
        Location where;
        // One for each of the topic's lists.
        std::vector<Translations> texts;
    };

    static Topic load(const fs::path& file);

    std::string name;
    // The string lists that the entries go to. An empty name stands for none: tables quote such texts.
    std::vector<std::string> lists;
    // The texts go into the program itself, for what must be said when the content cannot be read.
    bool builtIn = false;
    std::vector<Entry> entries;
};

} // namespace pack
