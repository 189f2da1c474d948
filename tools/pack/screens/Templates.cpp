/*
 * Stores templates by name and matches the arguments of a call with their parameters.
 * Templates::add() reads the definitions, and find() gives a template or null. Template::bind()
 * then names the bare words of a call, takes the arguments out of it and returns the variables for
 * the body.
 */
#include "tools/pack/screens/Templates.h"

namespace pack {

void Template::nameArguments(Line& call) const {
    const auto isGiven = [&](const std::string& name) {
        return std::ranges::count(call.options, name, &Line::Option::first) > 0;
    };
    // Flags come first, or the loop below would use up their words as values. With size=10 and
    // bold=0, the words "bold 20" give bold=1 and then size=20.
    for (const auto& [name, fallback] : parameters.options)
        if (fallback == "0" && std::erase(call.words, name) > 0 && !isGiven(name))
            call.options.emplace_back(name, "1");
    // The words that are left go to the parameters not yet given, in the order of their
    // definition.
    for (const auto& [name, fallback] : parameters.options)
        if (!call.words.empty() && !isGiven(name))
            call.options.emplace_back(name, *call.word());
}

Variables Template::bind(Line& call, Variables variables) const {
    nameArguments(call);
    for (const auto& [name, fallback] : parameters.options) {
        const std::optional<std::string> given = call.take(name);
        // A default can use the variables passed in and the parameters bound before it, but not
        // later ones.
        variables[name] = simplify(given ? *given : substitute(fallback, variables));
        // A parameter named size also sets w and h, which defaults after it can use.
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
        // A name that exists is not overwritten, so the entry still holds the first definition and
        // the message can name its place.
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
