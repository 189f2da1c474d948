#pragma once

#include "tools/pack/core/Yaml.h"
#include "tools/pack/screens/Line.h"

namespace pack {

// What every row, frame and object may start with: "57 mainQuests".
struct Label {
    std::optional<int> number;
    std::string name;
    // A later round of a loop whose rounds all have one name. The name stands for the first.
    bool repeats = false;
};

// One item of a list of objects, with its variables filled in: `line`, `label: line` or `label options: [items]`.
struct Entry {
    Label label;
    Line line;
    Yaml items; // of a group
    Variables variables;
};

std::vector<Entry> readEntries(const Yaml& list, const Variables& variables);

// The rounds of a heading such as "3-5 tab$i like=tab", each with its label taken out of the line.
std::vector<Entry> readHeading(std::string_view heading, const Yaml& body, const Variables& variables,
                               std::span<const std::string_view> flags);

} // namespace pack
