/*
 * Loads all definitions into one map and flattens what a figure builds on into a single one.
 * apply() walks the kits that a definition names, depth first, and lays each over the result so
 * far, so whatever comes later wins. Parts are the exception: they add up.
 */
#include "tools/pack/puppet/Kits.h"

namespace pack {

namespace {

// Maps merge key by key; anything else is replaced. So is an attack that picks another move, since the reach and
// the type that suited the old one would spoil it.
Yaml merge(const Yaml& base, const Yaml& changes) {
    // Changing just the damage of an attack keeps its move and reach, but a change that has a
    // "move" of its own throws away all that the base said.
    if (!base.isMap() || !changes.isMap() || changes["move"])
        return changes;
    Yaml::Entries merged;
    for (const auto& [key, value] : changes.entries())
        merged.emplace_back(key, merge(base[key], value));
    return base.mergedWith(Yaml::map(std::move(merged), changes.where()));
}

Yaml partsOfBoth(const Yaml& base, const Yaml& changes) {
    Yaml::Items parts = base["parts"].oneOrMany();
    std::ranges::copy(changes["parts"].oneOrMany(), std::back_inserter(parts));
    return Yaml::map({{"parts", Yaml::list(std::move(parts), changes.where())}}, changes.where());
}

} // namespace

Kits::Kits(const fs::path& assets) {
    load(assets / "rigs");
    // Rigs share the map, and so the namespace, with figures, but only the names from the second
    // folder are kept as figures.
    m_figures = load(assets / "figures");
}

Yaml Kits::resolve(const std::string& name, const Location& where) const {
    // Starting with the name itself keeps a kit that refers back to the figure from applying it
    // again.
    std::set<std::string> applied{name};
    return apply(Yaml::map({}, where), find(name, where), applied);
}

Yaml Kits::dress(const Yaml& figure, const Yaml& costume) const {
    // The set starts empty, so a costume may apply a kit that the figure already builds on once
    // more, over the figure's values.
    std::set<std::string> applied;
    return apply(figure, costume.allowKeys({"with", "parts", "colors"}), applied);
}

std::vector<std::string> Kits::load(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::path& file : listFiles(folder, ".yaml")) {
        for (const Yaml root = Yaml::load(file); const auto& [name, definition] : root.entries()) {
            definition.allowKeys({"rig",  "with",       "weapon", "parts",    "colors",     "costumes", "size",
                                  "pace", "attacks",    "body",   "portrait", "companions", "scale",    "faces",
                                  "rows", "reachAreas", "bones",  "stance",   "poses",      "motions",  "moves"});
            if (const auto [other, isNew] = m_definitions.emplace(name, definition); !isNew)
                fail(definition.where(), "'{}' is already defined at {}", name, other->second.where().text());
            names.push_back(name);
        }
    }
    return names;
}

const Yaml& Kits::find(const std::string& name, const Location& where) const {
    const auto found = m_definitions.find(name);
    if (found == m_definitions.end())
        fail(where, "unknown rig, kit or figure '{}'", name);
    return found->second;
}

// A kit counts once, or one that two others build on would undo the changes of the first.
Yaml Kits::apply(Yaml result, const Yaml& kit, std::set<std::string>& applied) const {
    for (const char* key : {"rig", "with", "weapon"}) {
        for (const Yaml& name : kit[key].oneOrMany()) {
            if (applied.insert(name.text()).second)
                result = apply(result, find(name.text(), name.where()), applied);
        }
    }
    // The definition's own values go on last and so override its kits. A plain merge would replace
    // the list of parts, so the joined list takes its place first.
    return merge(result, kit.mergedWith(partsOfBoth(result, kit)));
}

} // namespace pack
