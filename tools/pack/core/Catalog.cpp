/*
 * Records names by kind and answers lookups under one mutex. find gives what is defined so far,
 * number turns a miss into an error at the place of use, and require puts the question off until
 * checkRequired.
 */
#include "tools/pack/core/Catalog.h"

#include "tools/pack/core/Jobs.h"

namespace pack {

void Catalog::define(std::string_view kind, const std::string& name, const Location& where, int number) {
    const std::scoped_lock lock(m_mutex);
    // emplace leaves an existing entry as it is, so the message can give the place of the first
    // definition.
    const auto [entry, isNew] = m_definitions.emplace(Key(kind, name), Definition{where, number});
    if (!isNew)
        fail(where, "the {} '{}' is already defined at {}", kind, name, entry->second.where.text());
}

std::optional<int> Catalog::find(std::string_view kind, const std::string& name) const {
    const std::scoped_lock lock(m_mutex);
    const auto entry = m_definitions.find(Key(kind, name));
    return entry == m_definitions.end() ? std::nullopt : std::optional(entry->second.number);
}

int Catalog::number(std::string_view kind, const std::string& name, const Location& where) const {
    const std::optional<int> found = find(kind, name);
    if (!found)
        fail(where, "unknown {} '{}'", kind, name);
    return *found;
}

void Catalog::require(std::string_view kind, const std::string& name, const Location& where) {
    const std::scoped_lock lock(m_mutex);
    // A name required several times keeps its first place and is reported once.
    m_required.emplace(Key(kind, name), where);
}

void Catalog::checkRequired() const {
    // The jobs pick items by index, which a map does not offer. The mutex is not held here, since
    // number locks it for each name.
    const std::vector<std::pair<Key, Location>> required(m_required.begin(), m_required.end());
    forEachInParallel(required, [this](const auto& use) { number(use.first.first, use.first.second, use.second); });
}

} // namespace pack
