#include "tools/pack/screens/Templates.h"

namespace pack {

Variables Template::bind(Line& call, Variables variables) const {
    std::map<std::string, std::optional<std::string>> given;
    for (const auto& [name, fallback] : parameters.options) {
        const bool isFlag = fallback == "0" && std::erase(call.words, name) > 0;
        given[name] = call.take(name);
        if (isFlag && !given[name])
            given[name] = "1";
    }
    for (const auto& [name, fallback] : parameters.options) {
        // Taken even if an option overrules it, as when a frame changes what it inherits.
        const std::optional<std::string> word = call.word();
        variables[name] = simplify(given[name] ? *given[name] : word ? *word : substitute(fallback, variables));
        if (name == "size") {
            const Pair size = pairOf(variables[name]);
            variables["w"] = numberText(size.x);
            variables["h"] = numberText(size.y);
        }
    }
    return variables;
}

void Templates::add(const Yaml& definitions) {
    for (const auto& [heading, body] : definitions.entries()) {
        Line parameters = Line::parse(heading, body.where());
        if (parameters.words.size() != 1)
            fail(body.where(), "expected a template's name and its parameters, each as name=default");
        const auto [entry, isNew] = m_templates.emplace(parameters.words.front(), Template{parameters, body});
        if (!isNew)
            fail(body.where(), "the template '{}' is already defined at {}", entry->first,
                 entry->second.body.where().text());
    }
}

const Template* Templates::find(const std::string& name) const {
    const auto entry = m_templates.find(name);
    return entry == m_templates.end() ? nullptr : &entry->second;
}

} // namespace pack
