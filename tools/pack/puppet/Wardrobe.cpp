/*
 * Collects the symbols of the part drawings and hands them out by part name. The constructor loads
 * all files at once; load cuts each text into symbols, readTag reads a start tag, and add files
 * the garment under its part while refusing clashes.
 */
#include "tools/pack/puppet/Wardrobe.h"

#include <regex>

namespace pack {

namespace {

constexpr std::string_view opening = "<symbol";
constexpr std::string_view closing = "</symbol>";

Garment readTag(const std::string& tag, const Location& where) {
    static const std::regex attribute(R"re(([\w-]+)="([^"]*)")re");
    Yaml::Entries entries;
    for (std::sregex_iterator match(tag.begin(), tag.end(), attribute), end; match != end; ++match)
        entries.emplace_back(match->str(1), Yaml::scalar(match->str(2), where));
    const Yaml attributes = Yaml::map(std::move(entries), where).allowKeys({"part", "slot", "mood"});

    Garment garment{attributes["part"].text(), attributes["slot"].text(), attributes["mood"].textOr("")};
    // The plus is a mark and not part of the name: "+head" becomes an added garment for the slot
    // "head".
    garment.added = garment.slot.starts_with('+');
    garment.slot.erase(0, garment.added ? 1 : 0);
    garment.where = where;
    return garment;
}

} // namespace

Wardrobe::Wardrobe(const fs::path& assets) {
    for (const fs::path& file : listFiles(assets / "art/parts", ".svg"))
        load(file);
}

const std::vector<Garment>& Wardrobe::part(const Yaml& name) const {
    const auto found = m_parts.find(name.text());
    if (found == m_parts.end())
        fail(name.where(), "unknown part '{}'", name.text());
    return found->second;
}

void Wardrobe::load(const fs::path& file) {
    const std::string text = readText(file);
    for (std::size_t start = text.find(opening); start != text.npos; start = text.find(opening, start + 1)) {
        const Location where{file, 1 + static_cast<int>(std::count(text.begin(), text.begin() + start, '\n'))};
        const std::size_t body = text.find('>', start) + 1;
        const std::size_t end = text.find(closing, start);
        // Without a further symbol the last search gives npos, which no position exceeds. An end
        // before the body means that the start tag was never closed, so that the '>' found belongs
        // to the closing tag.
        if (end == text.npos || end < body || end > text.find(opening, start + 1))
            fail(where, "expected {} before the next symbol", closing);
        Garment garment = readTag(text.substr(start, body - start), where);
        garment.svg = text.substr(body, end - body);
        add(std::move(garment));
    }
}

void Wardrobe::add(Garment garment) {
    std::vector<Garment>& garments = m_parts[garment.part];
    for (const Garment& other : garments) {
        // A part lives in one file and has one garment for each pair of slot and mood. The plus is
        // gone by now, so "head" and "+head" of the same mood clash as well.
        if (other.where.file != garment.where.file || (other.slot == garment.slot && other.mood == garment.mood))
            fail(garment.where, "the part '{}' is already drawn at {}", garment.part, other.where.text());
    }
    garments.push_back(std::move(garment));
}

} // namespace pack
