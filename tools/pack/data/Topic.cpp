/*
 * Reads one YAML file of game texts into a Topic: the string lists that its texts go to, and a
 * numbered entry for each key with one set of translations per list. Topic::load reads the lists
 * first, because their shape decides how an entry is parsed. Each entry then goes through
 * readTexts to readTranslations, which checks the colour markup and compares every translation's
 * placeholders with those of the English text. Broken rules are reported through fail with the
 * place in the source.
 */
#include "tools/pack/data/Topic.h"

#include "tools/pack/core/Yaml.h"
#include "tools/pack/data/DataFile.h"

#include <regex>

namespace pack {

namespace {

constexpr std::string_view generalList = "string_etc";
constexpr std::string_view programList = "program";
constexpr int highestNumber = 99999;

std::vector<std::string> matches(const std::string& text, const std::regex& pattern) {
    return {std::sregex_token_iterator(text.begin(), text.end(), pattern), {}};
}

// printf conversions are filled in order, while named marks may stand anywhere.
std::vector<std::string> placeholders(const std::string& text) {
    // Each conversion starts with % and each mark with [ or #, so a text without these characters
    // can skip both regex searches.
    if (text.find_first_of("%[#") == std::string::npos)
        return {};
    static const std::regex conversion(R"(%%|%[-+]?\d*(\.\d+)?l*[dfisu])");
    static const std::regex mark(R"(\[[a-z]+\d*\]|#[A-Z0-9_]+#)");
    std::vector<std::string> found = matches(text, conversion);
    // The pattern has to match %% itself, or the second % in "%%d" would pass for the start of %d.
    // It takes no argument, so it is dropped here.
    std::erase(found, "%%");
    std::vector<std::string> marks = matches(text, mark);
    // '#' sorts before '[', so both "%d [name] #HP#" and "%d #HP# [name]" give %d, #HP#, [name].
    std::ranges::sort(marks);
    found.insert(found.end(), marks.begin(), marks.end());
    return found;
}

// A colour that is left open leaks into whatever is drawn next.
void checkMarkup(const Yaml& text) {
    if (text.text().find('<') == std::string::npos)
        return;
    static const std::regex coloured("<c[0-9a-fA-F]{6}>[^<]*</c>");
    // Whole spans are cut out once, so a '<' that remains is unpaired or nested:
    // "<cff0000>a<c00ff00>b</c>c</c>" loses only its inner span.
    if (std::regex_replace(text.text(), coloured, "").find('<') != std::string::npos)
        fail(text.where(), "'<' may only appear in <cRRGGBB>...</c>, which cannot be nested");
}

// A plain text is English only.
Translations readTranslations(const Yaml& node) {
    const Yaml english = node.isMap() ? node[languages[Translations::english]] : node;
    const std::vector<std::string> expected = placeholders(english.text());
    Translations translations;
    for (std::size_t language = 0; language < languages.size(); ++language) {
        const Yaml text = language == Translations::english ? english
                          : node.isMap()                    ? node[languages[language]]
                                                            : Yaml();
        if (!text)
            continue;
        checkMarkup(text);
        if (const std::vector<std::string> found = placeholders(text.text()); found != expected)
            fail(text.where(), "expected the placeholders of the English text ({}), found ({})",
                 fmt::join(expected, " "), fmt::join(found, " "));
        translations.set(language, text.text());
    }
    return translations;
}

std::vector<Translations> readTexts(const Yaml& entry, const Yaml& lists) {
    std::vector<std::string_view> keys{"number"};
    // With a single list, an entry is a plain text or a map of languages. With a map of lists, the
    // entry has one field for each list instead.
    if (!lists.isMap()) {
        keys.insert(keys.end(), languages.begin(), languages.end());
        return {readTranslations(entry.isMap() ? entry.allowKeys(keys) : entry)};
    }
    for (const auto& [field, list] : lists.entries())
        keys.push_back(field);
    entry.allowKeys(keys);

    std::vector<Translations> texts;
    // load fills Topic::lists in this same order, so texts[i] belongs to lists[i].
    for (const auto& [field, list] : lists.entries()) {
        const Yaml text = entry[field];
        texts.push_back(readTranslations(text.isMap() ? text.allowKeys(languages) : text));
    }
    return texts;
}

std::string readListName(const Yaml& node) {
    const std::string name = node.textOr(generalList);
    // Both names give an empty list name. load tells them apart by setting builtIn.
    if (name == "none" || name == programList)
        return {};
    if (!isStringListName(name))
        fail(node.where(), "the game reads '{}' as a table; a list needs \"string\" in its name", name);
    return name;
}

} // namespace

Topic Topic::load(const fs::path& file) {
    const Yaml root = Yaml::load(file).allowKeys({"list", "texts"});
    const Yaml lists = root["list"];
    Topic topic{.name = file.stem()};
    if (lists.isMap()) {
        for (const auto& [field, list] : lists.entries())
            topic.lists.push_back(readListName(list));
    } else {
        topic.lists.push_back(readListName(lists));
        topic.builtIn = lists.textOr("") == programList;
    }

    int number = -1;
    for (const Yaml texts = root["texts"]; const auto& [key, entry] : texts.entries()) {
        // Entries without a number continue from the one before: none, 10, none gives 0, 10, 11.
        number = entry.isMap() && entry["number"] ? entry["number"].integerIn(0, highestNumber) : number + 1;
        topic.entries.push_back({key, number, entry.where(), readTexts(entry, lists)});
    }
    return topic;
}

} // namespace pack
