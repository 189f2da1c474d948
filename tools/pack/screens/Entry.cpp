/*
 * Reads YAML lists and headings into entries. Each text goes through instancesOf, which yields a
 * line and its variables for every round of a loop, and the label is then taken off the front of
 * the line. The items of a group are stored unread together with the round's variables, so whoever
 * opens the group reads them with those values.
 */
#include "tools/pack/screens/Entry.h"

namespace pack {
namespace {

// Stands between a label and its line while both are filled in together.
const std::string labelEnd = ":";

// "tab1" and "tab2" are separate names, but in three rounds named "tab" the second and third
// repeat. The first-round test also keeps back() away from an empty list.
void append(std::vector<Entry>& entries, Entry entry, bool isFirstRound) {
    if (!isFirstRound && (entry.label.name.empty() || entry.label.name == entries.back().label.name))
        entry.label.repeats = true;
    entries.push_back(std::move(entry));
}

std::vector<Entry> readLine(const std::string& label, const Yaml& text, const Variables& variables) {
    std::vector<Entry> entries;
    // Label and line are filled in as one text, so both see the same round. "57 gold" with "image
    // coin" becomes "57 gold : image coin".
    for (auto& [line, round] : instancesOf(label + " " + labelEnd + " " + text.text(), variables, text.where())) {
        Label parsed{line.leadingNumber(), {}};
        // With no name, the mark is already in front and must not be taken as one.
        if (line.words.empty() || line.words.front() != labelEnd)
            parsed.name = line.word().value_or("");
        if (line.word() != labelEnd)
            fail(text.where(), "expected a number and a name before the colon, found '{}'", label);
        append(entries, {parsed, std::move(line), {}, std::move(round)}, entries.empty());
    }
    return entries;
}

std::vector<Entry> readItem(const Yaml& item, const Variables& variables) {
    if (item.isScalar())
        return readLine("", item, variables);
    if (!item.isMap() || item.entries().size() != 1)
        fail(item.where(), "expected 'line', 'number name: line' or 'number name:' with a list below it");
    const auto& [label, value] = item.entries().front();
    if (!value.isList())
        return readLine(label, value, variables);
    constexpr std::string_view groupFlags[] = {"flat", "group"};
    return readHeading(label, value, variables, groupFlags);
}

} // namespace

std::vector<Entry> readEntries(const Yaml& list, const Variables& variables) {
    std::vector<Entry> entries;
    for (const Yaml& item : list.oneOrMany())
        std::ranges::move(readItem(item, variables), std::back_inserter(entries));
    return entries;
}

std::vector<Entry> readHeading(std::string_view heading, const Yaml& body, const Variables& variables,
                               std::span<const std::string_view> flags) {
    std::vector<Entry> entries;
    for (auto& [line, round] : instancesOf(heading, variables, body.where())) {
        Label label{line.leadingNumber(), {}};
        // A flag in the name's position means that the heading has no name. It stays in the line
        // for the caller.
        if (!line.words.empty() && std::ranges::count(flags, line.words.front()) == 0)
            label.name = *line.word();
        append(entries, {label, std::move(line), body, std::move(round)}, entries.empty());
    }
    return entries;
}

} // namespace pack
