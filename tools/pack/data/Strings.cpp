/*
 * Compiles the topics of the string folder into numbered text lists for each language, headers for
 * the program and a report of what is untranslated. Topics are loaded and their headers written in
 * parallel jobs; then their entries are merged into lists by number, since several topics may feed
 * the same list. The lists hold pointers into the loaded topics, so the topics have to stay in
 * place until the lists are written.
 */
#include "tools/pack/data/Strings.h"

#include "engine/graphics/Language.h"
#include "tools/pack/core/Build.h"
#include "tools/pack/core/Jobs.h"
#include "tools/pack/data/DataFile.h"
#include "tools/pack/data/Topic.h"

namespace pack {

namespace {

// Who holds a number in a list, and with which texts. Both pointers lead into a Topic owned by
// compileStrings.
struct Claim {
    const Topic::Entry* entry = nullptr;
    const Translations* texts = nullptr;
};

using List = std::map<int, Claim>;

// In the order of the game's Language, so that the program picks a text by its language's number.
std::vector<std::string> byGameLanguage(const Translations& texts) {
    std::vector<std::string> ordered;
    for (int number = 0; number < languageCount; ++number) {
        // Two orders meet here: `languages` is the one that Translations is indexed by, Language
        // is the game's. The code links them, and its position in `languages` picks the text.
        const auto code = std::ranges::find(languages, languageCode(static_cast<Language>(number)));
        ordered.push_back(texts.in(static_cast<std::size_t>(code - languages.begin())));
    }
    return ordered;
}

// Puts the texts themselves into the header instead of numbers, using the first field of an entry.
void publishTexts(Build& build, const Topic& topic, const fs::path& file) {
    Header header;
    for (const Topic::Entry& entry : topic.entries)
        header.addTexts(fmt::format("str::{}::{}", camelCase(topic.name), entry.key), byGameLanguage(entry.texts[0]),
                        entry.where);
    build.emitHeader(file.lexically_relative(build.options().assets).replace_extension(".h"), header);
}

// A built-in topic gets its texts in the header and defines nothing in the catalog. The entries of
// any other topic are defined there as "topic.key" with their number, and the header carries that
// number.
void publishNames(Build& build, const Topic& topic, const fs::path& file) {
    if (topic.builtIn)
        return publishTexts(build, topic, file);
    Header header;
    for (const Topic::Entry& entry : topic.entries) {
        build.catalog().define(kind::string, topic.name + "." + entry.key, entry.where, entry.number);
        header.addNumber(fmt::format("str::{}::{}", camelCase(topic.name), entry.key), entry.number, entry.where);
    }
    build.emitHeader(file.lexically_relative(build.options().assets).replace_extension(".h"), header);
}

void claimNumbers(List& list, const Topic& topic, std::size_t field) {
    for (const Topic::Entry& entry : topic.entries) {
        // When the number is taken, emplace changes nothing and returns the earlier claim, so the
        // message can name both entries.
        const auto [claim, isNew] = list.emplace(entry.number, Claim{&entry, &entry.texts[field]});
        if (!isNew)
            fail(entry.where, "number {} of {} is already taken by '{}' at {}", entry.number, topic.lists[field],
                 claim->second.entry->key, claim->second.entry->where.text());
    }
}

void emitList(Build& build, const std::string& name, const List& list) {
    for (std::size_t language = 0; language < languages.size(); ++language) {
        // The map is sorted, so its last key is the highest number. Numbers 0, 2 and 5 make a list
        // of six texts in which 1, 3 and 4 stay empty.
        std::vector<std::string> texts(list.empty() ? 0 : list.rbegin()->first + 1);
        for (const auto& [number, claim] : list)
            texts[number] = claim.texts->in(language);
        build.emit(dataFilePath(fmt::format("{}_{}", name, languages[language])), encodeStringList(texts));
    }
}

std::vector<std::string_view> missingLanguages(const Topic::Entry& entry) {
    std::vector<std::string_view> missing;
    for (std::size_t language = 0; language < languages.size(); ++language) {
        // One field without the language is enough, and the language is still listed once for the
        // entry.
        if (!std::ranges::all_of(entry.texts, [&](const Translations& text) { return text.has(language); }))
            missing.push_back(languages[language]);
    }
    return missing;
}

void reportMissingTranslations(Build& build, const std::vector<Topic>& topics) {
    std::string report;
    for (const Topic& topic : topics) {
        for (const Topic::Entry& entry : topic.entries) {
            if (const auto missing = missingLanguages(entry); !missing.empty())
                report += fmt::format("{}: {} lacks {}\n", entry.where.text(), entry.key, fmt::join(missing, " "));
        }
    }
    if (report.empty())
        return;
    const fs::path file = build.emitReport("untranslated.txt", report);
    // An entry takes one line in the report, however many languages it lacks, so the line breaks
    // count the entries.
    build.note(fmt::format("{} texts fall back to English; see {}", std::ranges::count(report, '\n'), file.string()));
}

} // namespace

void compileStrings(Build& build) {
    const std::vector<fs::path> files = build.sources("strings", ".yaml");
    // Sized before the jobs start: each job fills its own slot, and no later growth moves the
    // entries that the claims point to.
    std::vector<Topic> topics(files.size());
    runJobs(files.size(), [&](std::size_t i) {
        topics[i] = Topic::load(files[i]);
        publishNames(build, topics[i], files[i]);
    });

    // Filled after the jobs, in the order of the files, so a clash between topics is reported
    // against the later one.
    std::map<std::string, List> lists;
    for (const Topic& topic : topics) {
        for (std::size_t field = 0; field < topic.lists.size(); ++field) {
            // A field without a list name goes into no list.
            if (!topic.lists[field].empty())
                claimNumbers(lists[topic.lists[field]], topic, field);
        }
    }
    for (const auto& [name, list] : lists)
        emitList(build, name, list);
    reportMissingTranslations(build, topics);
}

} // namespace pack
