/*
 * Supplies drawings by name, as a whole SVG file or one element of it, wrapped in a group that can
 * stand inside another SVG. On first use find reads a file and parse splits it into the root's
 * styles, the body and the elements with an id. For a single element, drawing adds the definitions
 * that it refers to, directly or through others.
 */
#include "tools/pack/screens/ArtLibrary.h"

#include "tools/pack/anim/Problem.h"
#include "tools/pack/screens/Markup.h"

#include <algorithm>
#include <set>

namespace pack {
namespace {

constexpr auto npos = std::string_view::npos;
using Elements = std::map<std::string, std::string, std::less<>>;

// The names and quoted values of a start tag.
std::map<std::string_view, std::string_view> attributesOf(std::string_view tag) {
    // The values keep their quotes: id="a" is stored with both marks. Each search resumes at the
    // closing quote, so an equals sign inside a value isn't taken for an attribute. The views
    // point into the tag's text.
    std::map<std::string_view, std::string_view> attributes;
    for (std::size_t equals, end = 0; (equals = tag.find('=', end)) != npos;) {
        const std::size_t start = tag.find_last_of(" \t\n", equals) + 1;
        end = tag.find(tag[equals + 1], equals + 2);
        if (end == npos)
            throw Problem("bad SVG: a value in '{}' is not closed", tag);
        attributes[tag.substr(start, equals - start)] = tag.substr(equals + 1, end - equals);
    }
    return attributes;
}

std::string stylesOf(std::string_view rootTag) {
    // What remains, such as a fill, applies to all the content, so it must move to the group that
    // replaces the root. The values can be written back as they are, quotes included.
    auto attributes = attributesOf(rootTag);
    for (const std::string_view layout : {"xmlns", "xmlns:xlink", "version", "width", "height", "viewBox"})
        attributes.erase(layout);
    std::string styles;
    for (const auto& [name, value] : attributes)
        styles += fmt::format(" {}={}", name, value);
    return styles;
}

// Gathers the elements with an id, from `place` up to the end tag of their parent, where it leaves `place`.
void collect(std::string_view text, std::size_t& place, Elements& elements) {
    while ((place = text.find('<', place)) != npos && !text.substr(place).starts_with("</")) {
        const std::string_view tag = text.substr(place, markup::endOfTag(text, place) - place);
        // Taken before the branch for <defs>, which moves `place` to the closing tag inside.
        const std::size_t end = markup::endOfElement(text, place);
        if (tag == "<defs>") {
            // Only <defs> is entered. Elements nested in other groups aren't gathered on their
            // own, even if they have an id.
            collect(text, place += tag.size(), elements);
        } else if (const std::string_view quoted = tag.starts_with("<!") ? "" : attributesOf(tag)["id"];
                   !quoted.empty()) {
            const std::string_view id = quoted.substr(1, quoted.size() - 2);
            if (!elements.emplace(id, text.substr(place, end - place)).second)
                throw Problem("the id '{}' is given twice", id);
        }
        place = end;
    }
    if (place == npos)
        throw Problem("bad SVG: the file ends too early");
}

void addReferences(std::string_view element, const Elements& elements, std::set<std::string>& ids) {
    for (const std::string_view opener : {"url(#", "href=\"#"}) {
        for (std::size_t place = 0; (place = element.find(opener, place)) != npos;) {
            place += opener.size();
            const auto target = elements.find(element.substr(place, element.find_first_of(")\"", place) - place));
            // The insertion comes before the recursion, so references that form a circle end. A
            // target without an entry is passed over.
            if (target != elements.end() && ids.insert(target->first).second)
                addReferences(target->second, elements, ids);
        }
    }
}

} // namespace

std::string ArtLibrary::drawing(const std::string& name) const {
    // A whole file goes before an element: "icons/sword" is icons/sword.svg if that exists, or
    // else the element "sword" of icons.svg.
    if (const File* whole = find(name))
        return fmt::format("<g{}>{}</g>", whole->styles, whole->body);

    const std::size_t slash = name.rfind('/');
    const File* file = find(name.substr(0, slash));
    const std::string id = name.substr(slash + 1);
    if (!file || !file->elements.contains(id))
        throw Problem("unknown image '{}'", name);
    std::set<std::string> needed;
    addReferences(file->elements.at(id), file->elements, needed);
    std::string definitions;
    for (const std::string& other : needed)
        definitions += file->elements.at(other);
    return fmt::format("<g{}><defs>{}</defs>{}</g>", file->styles, definitions, file->elements.at(id));
}

ArtLibrary::File ArtLibrary::parse(const std::string& text, const std::string& path) {
    std::size_t place = text.find("<svg");
    if (place == npos)
        fail({path}, "expected an <svg> element");
    try {
        const std::size_t start = markup::endOfTag(text, place);
        File file;
        file.styles = stylesOf(std::string_view(text).substr(place, start - place));
        // `place` lives outside the try block so that, after a problem, it still marks the element
        // for the line number. On success it stops at the root's end tag, where the body ends.
        collect(text, place = start, file.elements);
        file.body = text.substr(start, place - start);
        return file;
    } catch (const Problem& problem) {
        const auto line = std::ranges::count(std::string_view(text).substr(0, place), '\n') + 1;
        fail({path, static_cast<int>(line)}, "{}", problem.what());
    }
}

const ArtLibrary::File* ArtLibrary::find(const std::string& name) const {
    // Held during parsing as well, so that two threads don't read the same file. A missing file
    // isn't remembered and is looked for again next time.
    const std::scoped_lock lock(m_mutex);
    if (const auto known = m_files.find(name); known != m_files.end())
        return &known->second;
    const fs::path path = m_folder / (name + ".svg");
    return fs::exists(path) ? &m_files.emplace(name, parse(readText(path), path)).first->second : nullptr;
}

} // namespace pack
