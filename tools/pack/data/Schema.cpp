/*
 * Turns one YAML description of a table, or of a family of tables, into a checked Schema and adds
 * the matching constants to a Header as it goes. Schema::load reads the table names, the row count
 * and the grid width first, then the columns, then the variables and checks. A column passes
 * through addColumns, which reads it once and repeats it where asked, and addColumn, which refuses
 * clashes, widens the grid and records the index. That index is also the position of the column's
 * cell in a table row, so columns are only appended.
 */
#include "tools/pack/data/Schema.h"

#include "tools/pack/core/Header.h"
#include "tools/pack/core/Text.h"
#include "tools/pack/data/DataFile.h"

#include <regex>

namespace pack {

namespace {

// Bounds the place, repeat, step and width that a schema may give.
constexpr int mostColumns = 999;
constexpr int mostRows = 1'000'000;

// "chapter0..34" stands for 35 names.
std::vector<std::string> readTableNames(const Yaml& node) {
    // The prefix is matched lazily so that the digits go to the number: "part10..12" gives "part",
    // 10 and 12, where a greedy prefix would take "part1" and leave 0. Four digits at most keep
    // std::stoi from overflowing.
    static const std::regex range(R"((.*?)(\d{1,4})\.\.(\d{1,4}))");
    std::vector<std::string> names;
    for (const Yaml& item : node.oneOrMany()) {
        std::smatch match;
        if (!std::regex_match(item.text(), match, range)) {
            names.push_back(item.text());
            continue;
        }
        // Both ends are included. Leading zeros are lost, so "map01..03" gives map1, map2 and
        // map3, and an end below the start adds no name.
        for (int number = std::stoi(match[2]); number <= std::stoi(match[3]); ++number)
            names.push_back(match.str(1) + std::to_string(number));
    }
    return names;
}

// The keys are tried in order: 'string' and 'art' win over 'type'. With none of the three, a text
// column holds Text unless it has a 'ref', in which case it holds Int, as does a column of the int
// grid.
CellType readType(const Yaml& node) {
    if (node["string"])
        return CellType::String;
    if (node["art"])
        return CellType::Art;
    if (!node["type"])
        return node["text"] && !node["ref"] ? CellType::Text : CellType::Int;
    const auto type = node["type"].choice<CellType>({{"int", CellType::Int},
                                                     {"big", CellType::Big},
                                                     {"animation", CellType::Animation},
                                                     {"particle", CellType::Particle},
                                                     {"sound", CellType::Sound}});
    // An int grid cell is one 32-bit number, so of the types named here just int and sound may
    // stand outside the text grid.
    if (!node["text"] && type != CellType::Int && type != CellType::Sound)
        fail(node.where(), "a column of type {} belongs in the text grid", node["type"].text());
    return type;
}

std::map<std::string, std::string> readValues(const Yaml& node) {
    std::map<std::string, std::string> values;
    if (node.isMap()) {
        // The name and the value both lead to the value: with "gold: 2", a cell may be written
        // "gold" or "2" and stands for "2" either way.
        for (const auto& [name, value] : node.entries())
            values[name] = values[value.text()] = value.text();
    } else {
        // In a plain list a value stands for itself.
        for (const Yaml& value : node.items())
            values[value.text()] = value.text();
    }
    return values;
}

void readChecks(const Yaml& node, Column& column) {
    for (const Yaml& target : node["ref"].oneOrMany()) {
        // "items.id" refers to the column id of items; "items" alone leaves the column empty,
        // which stands for the row numbers.
        const std::vector<std::string> parts = split(target.text(), '.');
        column.references.push_back({parts.front(), parts.size() > 1 ? parts.back() : ""});
    }
    column.values = readValues(node["values"]);
    if (node["min"])
        column.least = node["min"].number();
    if (node["max"])
        column.most = node["max"].number();
    if (node["total"])
        column.total = node["total"].integer();
    column.nonZero = node["nonZero"].flagOr(false);
    column.unique = node["unique"].flagOr(false);
}

Column readColumn(const std::string& name, const Yaml& node) {
    node.allowKeys({"column", "text", "repeat", "step", "type", "string", "art", "ref", "values", "list", "formula",
                    "default", "none", "min", "max", "nonZero", "unique", "total"});
    // Equal truth values mean that both keys are given or neither is; a column lives in exactly
    // one grid.
    if (bool(node["column"]) == bool(node["text"]))
        fail(node.where(), "expected either 'column' or 'text', with the column's number in that grid");

    Column column{.name = name, .where = node.where(), .inTextGrid = bool(node["text"])};
    column.place = node[column.inTextGrid ? "text" : "column"].integerIn(0, mostColumns);
    column.type = readType(node);
    // One field serves both kinds: the topic for a string column, the name's beginning for an art
    // column, and empty for the rest.
    column.prefix = node["string"].textOr(node["art"].textOr(""));
    column.isList = bool(node["list"]);
    if (column.isList && (!column.inTextGrid || column.isTranslated()))
        fail(node.where(), "a list belongs in the text grid, and cannot be translated");
    // "list: true" keeps the default limit, which is the largest int; "list: 4" sets the limit to
    // 4.
    if (column.isList && node["list"].text() != "true")
        column.mostPieces = node["list"].integer();
    if (node["formula"])
        column.formula.emplace(node["formula"].text(), node["formula"].where());
    if (node["none"])
        column.none = node["none"].text();
    // The first that exists wins: 'default', then 'none', then an empty text or "0", depending on
    // the grid.
    column.fallback = node["default"].textOr(column.none.value_or(column.inTextGrid ? "" : "0"));
    readChecks(node, column);
    return column;
}

// Places are compared within one grid, so column 3 of the int grid and column 3 of the text grid
// can exist side by side.
void addColumn(Schema& schema, const Column& column) {
    for (const Column& other : schema.columns) {
        if (other.inTextGrid == column.inTextGrid && other.place == column.place)
            fail(column.where, "column {} is already taken by '{}'", column.place, other.name);
    }
    // These headings are accepted in a CSV file without being in the schema, so a column of the
    // same name could not be told apart from them.
    if (column.name == "key" || column.name == "row" || column.name == "note")
        fail(column.where, "'{}' has a meaning of its own in a CSV file; choose another name", column.name);
    // The index is the size before the column is appended, so this must come before the push_back
    // below.
    if (!schema.columnIndices.emplace(column.name, schema.columns.size()).second)
        fail(column.where, "there is already a column '{}'", column.name);
    int& width = column.inTextGrid ? schema.textColumns : schema.intColumns;
    // Places count from 0: a column at place 7 needs a width of 8. The width never shrinks, so a
    // larger 'width' from the YAML file stays.
    width = std::max(width, column.place + 1);
    schema.columns.push_back(column);
}

// Adds the constants for a column once, under its plain name, even when the column is repeated.
void addColumns(Schema& schema, const std::string& name, const Yaml& node, Header& header) {
    const Column first = readColumn(name, node);
    const std::string constant = fmt::format("{}::{}{}", schema.scope(), first.inTextGrid ? "text::" : "", name);
    header.addNumber(constant, first.place, node.where());
    // Only a map gives its values names to build constants from, and those must be integers here.
    if (const Yaml values = node["values"]; values.isMap() && !first.inTextGrid) {
        for (const auto& [valueName, value] : values.entries())
            header.addNumber(fmt::format("{}Is::{}", constant, valueName), value.integer(), value.where());
    }
    if (!node["repeat"])
        return addColumn(schema, first);

    const int count = node["repeat"].integerIn(1, mostColumns);
    const int step = node["step"] ? node["step"].integerIn(1, mostColumns) : 1;
    header.addNumber(constant + "Count", count, node.where());
    header.addNumber(constant + "Step", step, node.where());
    // With the name "cost", place 4, repeat 3 and step 2 this adds cost0 at 4, cost1 at 6 and
    // cost2 at 8. No column is then called plain "cost". The copies go through addColumn one by
    // one, so a copy that lands on a taken place is refused.
    for (Column column = first; column.copy < count; ++column.copy, column.place += step) {
        column.name = name + std::to_string(column.copy);
        addColumn(schema, column);
    }
}

} // namespace

Schema Schema::load(const fs::path& file, Header& header) {
    const Yaml root = Yaml::load(file).allowKeys({"files", "packed", "rows", "width", "let", "columns", "checks"});
    Schema schema{.name = file.stem(), .file = file, .packed = root["packed"].flagOr(true)};
    schema.tables = root["files"] ? readTableNames(root["files"]) : std::vector{schema.name};
    if (std::ranges::any_of(schema.tables, isStringListName))
        fail(root.where(), "the game reads a file with \"string\" in its name as a list of texts");
    header.addText(schema.scope() + "::name", schema.name, root.where());
    if (root["rows"]) {
        schema.rowCount = root["rows"].integerIn(0, mostRows);
        header.addNumber(schema.scope() + "::rowCount", *schema.rowCount, root["rows"].where());
    }
    // Set before the columns are read, because addColumn can only widen the grid from here.
    schema.intColumns = root["width"] ? root["width"].integerIn(0, mostColumns) : 0;

    // A bare number is short for a map with 'column': "price: 3" means the same as "price:
    // {column: 3}".
    for (const Yaml columns = root["columns"]; const auto& [name, node] : columns.entries())
        addColumns(schema, name, node.isScalar() ? Yaml::map({{"column", node}}, node.where()) : node, header);
    // Read after the columns, so that a variable with the name of a column, repeated copies
    // included, is found and refused.
    for (const Yaml variables = root["let"]; const auto& [name, node] : variables.entries()) {
        if (schema.findColumn(name))
            fail(node.where(), "there is already a column '{}'", name);
        schema.variables.emplace(name, Formula(node.text(), node.where()));
    }
    // The source text is kept beside the formula so that a failed check can be quoted.
    for (const Yaml& check : root["checks"].oneOrMany())
        schema.checks.push_back({check.text(), Formula(check.text(), check.where())});
    return schema;
}

std::optional<std::size_t> Schema::findColumn(const std::string& column) const {
    const auto found = columnIndices.find(column);
    return found == columnIndices.end() ? std::nullopt : std::optional(found->second);
}

std::string Schema::scope() const {
    return "table::" + camelCase(name);
}

} // namespace pack
