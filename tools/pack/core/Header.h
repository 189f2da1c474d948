#pragma once

#include "tools/pack/core/Error.h"

#include <map>
#include <string_view>
#include <vector>

namespace pack {

// A generated C++ header of named constants. It refuses names that would not compile.
class Header {
public:
    // `name` is qualified in full: "table::hero::attack".
    void addNumber(const std::string& name, int value, const Location& where);
    void addText(const std::string& name, std::string_view value, const Location& where);
    // An array of texts, as `name[index]`.
    void addTexts(const std::string& name, const std::vector<std::string>& values, const Location& where);
    void addNumbers(const std::string& name, const std::vector<int>& values, const Location& where);
    void include(std::string path) { m_includes.push_back(std::move(path)); }

    std::string text() const;

private:
    struct Constant {
        std::string scope;
        std::string definition;
    };

    void add(const std::string& name, std::string_view type, std::string_view value, const Location& where,
             std::string_view extent = "");

    std::vector<std::string> m_includes;
    std::vector<Constant> m_constants;
    std::map<std::string, Location> m_constantNames;
    std::map<std::string, Location> m_scopeNames;
};

void checkIdentifier(std::string_view name, const Location& where);
// "hero_skill" gives "heroSkill".
std::string camelCase(std::string_view name);

} // namespace pack
