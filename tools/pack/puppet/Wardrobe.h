#pragma once

#include "tools/pack/core/Yaml.h"

#include <map>

namespace pack {

// One <symbol> of a file in assets/art/parts: what a part puts in one slot.
struct Garment {
    std::string part;
    std::string slot;
    // Empty for the garment that stands in for every mood without one.
    std::string mood;
    // Lies on top of what the slot holds, and doesn't replace it.
    bool added = false;
    std::string svg;
    Location where;
};

// Every part that a figure can wear.
class Wardrobe {
public:
    explicit Wardrobe(const fs::path& assets);

    const std::vector<Garment>& part(const Yaml& name) const;

private:
    void load(const fs::path& file);
    void add(Garment garment);

    std::map<std::string, std::vector<Garment>> m_parts;
};

} // namespace pack
