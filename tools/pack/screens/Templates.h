#pragma once

#include "tools/pack/core/Yaml.h"
#include "tools/pack/screens/Line.h"

namespace pack {

// A list of objects with parameters, under a heading such as `button size=200,72 color=go label=`.
struct Template {
    Line parameters;
    Yaml body;

    // Turns the words of `call` into options: they fill, in their order, the parameters that it doesn't name.
    void nameArguments(Line& call) const;
    // Takes the arguments out of `call`. `size` also gives $w and $h.
    Variables bind(Line& call, Variables variables) const;
};

class Templates {
public:
    // From a map of headings to bodies. Refuses a second template of one name.
    void add(const Yaml& definitions);
    const Template* find(const std::string& name) const;

private:
    std::map<std::string, Template> m_templates;
};

} // namespace pack
