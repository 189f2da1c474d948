#pragma once

#include "tools/pack/core/Yaml.h"

#include <map>
#include <set>

namespace pack {

// The definitions in assets/rigs and assets/figures. All have one form, and any can be built on any others:
// a rig, a weapon and a body shape are partial figures, called kits, that get no animation of their own.
class Kits {
public:
    explicit Kits(const fs::path& assets);

    const std::vector<std::string>& figureNames() const { return m_figures; }
    // The definition with all that it builds on merged in.
    Yaml resolve(const std::string& name, const Location& where) const;
    // A resolved figure with the changes of one of its costumes.
    Yaml dress(const Yaml& figure, const Yaml& costume) const;

private:
    std::vector<std::string> load(const fs::path& folder);
    const Yaml& find(const std::string& name, const Location& where) const;
    Yaml apply(Yaml result, const Yaml& kit, std::set<std::string>& applied) const;

    std::map<std::string, Yaml> m_definitions;
    std::vector<std::string> m_figures;
};

} // namespace pack
