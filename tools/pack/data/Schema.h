#pragma once

#include "tools/pack/core/Yaml.h"
#include "tools/pack/data/Formula.h"

#include <map>
#include <unordered_map>

namespace pack {

class Header;

// What a cell, or each piece of a "|" list, holds.
enum class CellType { Text, Int, Big, String, Art, Animation, Particle, Sound };

// A column of another table; without a column, its row numbers.
struct Reference {
    std::string table;
    std::string column;
};

struct Column {
    std::string name;
    Location where;
    bool inTextGrid = false;
    int place = 0;
    // Which of a repeated column's copies this is.
    int copy = 0;

    CellType type = CellType::Int;
    // The topic of a string key, or what stands before the name of a row or frame.
    std::string prefix;
    std::vector<Reference> references;
    // The only cells allowed, with what each stands for.
    std::map<std::string, std::string> values;
    bool isList = false;
    int mostPieces = std::numeric_limits<int>::max();

    std::optional<Formula> formula;
    std::string fallback;
    // The cell that means "nothing", to which no check applies.
    std::optional<std::string> none;

    std::optional<Real> least;
    std::optional<Real> most;
    bool nonZero = false;
    bool unique = false;
    std::optional<int> total;

    // Such a column holds the text itself, so its table is written once for each language.
    bool isTranslated() const { return inTextGrid && type == CellType::String; }
};

// The YAML file that describes a table or a family of tables.
struct Schema {
    struct Check {
        std::string source;
        Formula formula;
    };

    static Schema load(const fs::path& file, Header& header);

    std::optional<std::size_t> findColumn(const std::string& column) const;
    std::string scope() const;

    std::string name;
    fs::path file;
    std::vector<std::string> tables;
    // False for a table that only feeds the formulas of others.
    bool packed = true;
    std::optional<int> rowCount;
    int intColumns = 0;
    int textColumns = 0;
    std::vector<Column> columns;
    std::unordered_map<std::string, std::size_t> columnIndices;
    std::unordered_map<std::string, Formula> variables;
    std::vector<Check> checks;
};

} // namespace pack
