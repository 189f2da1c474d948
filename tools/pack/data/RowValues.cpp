/*
 * Works out the cells of one table row on demand. A cell's source is what the row holds, the
 * column's formula or its fallback; it is then resolved to what gets packed, and kept. Formulas
 * call back through variable, rowNamed and cell, which can lead to text again, for this row or for
 * a new RowValues on another. A cell is stored only once it is finished, so a circular dependency
 * recurses until the depth limit in nested stops it.
 */
#include "tools/pack/data/RowValues.h"

#include "tools/pack/core/Catalog.h"
#include "tools/pack/core/Text.h"

namespace pack {

namespace {

constexpr int deepestNesting = 64;

// The game reads a leading zero as octal, and keeps the previous value for anything else it cannot read.
bool isPlainDecimal(std::string_view text) {
    if (text.starts_with('-'))
        text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos &&
           (text == "0" || !text.starts_with('0'));
}

} // namespace

const Table& Workbook::table(const std::string& name, const Location& where) const {
    const auto found = tables.find(name);
    if (found == tables.end())
        fail(where, "unknown table '{}'", name);
    return found->second;
}

RowValues::RowValues(const Workbook& book, const Table& table, int row, int depth)
    : m_book(book), m_table(table), m_row(row), m_depth(depth), m_cells(table.schema().columns.size()) {}

// The count is handed on by cell, so loops across tables are caught too. Each further row costs
// two levels, one in cell and one in text: from depth 0, a column built on the row above it can
// reach back 31 rows.
template <typename Work>
auto RowValues::nested(const Location& where, Work work) {
    if (++m_depth > deepestNesting)
        fail(where, "this value depends on itself");
    auto result = work();
    --m_depth;
    return result;
}

const std::string& RowValues::text(std::size_t index) {
    if (!m_cells[index]) {
        const Column& column = m_table.schema().columns[index];
        // A column sets i for its own formula. The old value is put back below, because the
        // formula that asked for this cell may still need it.
        const int outerCopy = std::exchange(m_copy, column.copy);
        const std::string cell = nested(column.where, [&] { return source(index); });
        m_cells[index] = cell == column.none ? cell : column.isList ? resolveList(index, cell) : resolve(index, cell);
        m_copy = outerCopy;
    }
    return *m_cells[index];
}

Real RowValues::number(const std::string& column, const Location& where) {
    std::optional<std::size_t> index = m_table.schema().findColumn(column);
    // While copy 2 is worked out, gold stands for gold2 if there is no column gold.
    if (!index)
        index = m_table.schema().findColumn(column + std::to_string(m_copy));
    if (!index)
        fail(where, "'{}' is no column or variable of {}", column, m_table.name());
    if (!isPlainDecimal(text(*index)))
        refuse(*index, fmt::format("a formula needs a number here, not '{}'", text(*index)));
    return std::strtold(text(*index).c_str(), nullptr);
}

void RowValues::refuse(std::size_t column, std::string_view problem) const {
    fail(origin(column), "'{}' in row {} of {}: {}", m_table.schema().columns[column].name, m_row, m_table.name(),
         problem);
}

Real RowValues::variable(const std::string& name, const Location& where) {
    // The table's own variables come first, so one named row would hide the built-in row, which
    // counts from 0.
    if (const auto found = m_table.schema().variables.find(name); found != m_table.schema().variables.end()) {
        // The copy is part of the key because a variable's formula may use i.
        const std::pair key(&found->second, m_copy);
        if (!m_variables.contains(key))
            m_variables.emplace(key, nested(where, [&] { return found->second.number(*this); }));
        return m_variables.at(key);
    }
    if (name == "row")
        return m_row;
    if (name == "file")
        return m_table.numberInFamily();
    return name == "i" ? m_copy : number(name, where);
}

std::optional<int> RowValues::rowNamed(const std::string& table, const std::string& key, const Location& where) {
    return m_book.table(table, where).findRow(key);
}

Real RowValues::cell(const std::string& table, const std::string& column, int row, const Location& where) {
    const Table& other = m_book.table(table, where);
    if (row < 0 || row >= other.rowCount())
        fail(where, "row {} of {} asks for row {} of {}, which has {} rows", m_row, m_table.name(), row, table,
             other.rowCount());
    // The new object has an empty cache, so the other row's cells are worked out anew on each
    // call. With the copy handed on, gold can mean gold2 there as well.
    RowValues values(m_book, other, row, m_depth);
    values.m_copy = m_copy;
    return values.nested(where, [&] { return values.variable(column, where); });
}

std::string_view RowValues::written(std::size_t column) const {
    // A row without cells counts as all blank; any other needs a cell for each column, in schema
    // order.
    const std::vector<std::string>& cells = m_table.rows()[m_row].cells;
    return cells.empty() ? std::string_view() : cells[column];
}

Location RowValues::origin(std::size_t index) const {
    const Column& column = m_table.schema().columns[index];
    const Location& line = m_table.rows()[m_row].where;
    return line.line == 0 || (written(index).empty() && column.formula) ? column.where : line;
}

// The first that applies wins: a formula in the cell, its plain text, the column's formula, the
// fallback. For a row with the key knight, the fallback hero.$key gives hero.knight.
std::string RowValues::source(std::size_t index) {
    const Column& column = m_table.schema().columns[index];
    const std::string_view cell = written(index);
    if (cell.starts_with('='))
        return Formula(cell.substr(1), origin(index)).text(*this);
    if (!cell.empty())
        return std::string(cell);
    if (column.formula)
        return column.formula->text(*this);
    return replaceAll(column.fallback, "$key", m_table.rows()[m_row].key);
}

std::string RowValues::resolveList(std::size_t column, const std::string& cell) {
    std::vector<std::string> pieces = split(cell, '|');
    if (const int most = m_table.schema().columns[column].mostPieces; std::ssize(pieces) > most)
        refuse(column, fmt::format("expected at most {} pieces, found {}", most, pieces.size()));
    for (std::string& piece : pieces)
        piece = resolve(column, std::string(trim(piece)));
    return fmt::format("{}", fmt::join(pieces, "|"));
}

std::string RowValues::resolve(std::size_t index, const std::string& piece) {
    const Column& column = m_table.schema().columns[index];
    if (piece == column.none)
        return piece;
    // A column with a set of values accepts nothing else, whatever its type.
    if (!column.values.empty()) {
        if (!column.values.contains(piece))
            refuse(index, fmt::format("'{}' is none of the column's values", piece));
        return column.values.at(piece);
    }
    switch (column.type) {
    case CellType::Text: return piece;
    case CellType::Int:
    case CellType::Big: return resolveNumber(index, piece);
    case CellType::String:
        // With the prefix title, knight becomes title.knight, while menu.ok stays as it is.
        return resolveName(index, kind::string, piece.find('.') == piece.npos ? column.prefix + "." + piece : piece);
    case CellType::Art: return resolveName(index, kind::art, column.prefix + "." + piece);
    case CellType::Animation: return resolveName(index, kind::animation, piece);
    case CellType::Particle: return resolveName(index, kind::particle, piece);
    case CellType::Sound: return resolveName(index, kind::sound, piece);
    }
    return piece;
}

std::string RowValues::resolveNumber(std::size_t index, const std::string& piece) {
    const Column& column = m_table.schema().columns[index];
    // Numbers are tested first, so a row key that is itself a plain number is not looked up. A Big
    // number passes through as text, whatever its length.
    if (isPlainDecimal(piece)) {
        if (column.type == CellType::Int && !parseNumber<std::int32_t>(piece))
            refuse(index, fmt::format("{} does not fit 32 bits", piece));
        return piece;
    }
    // The first table that has the key wins. Without a target column the row's number is packed,
    // otherwise that column's value in the row.
    for (const Reference& target : column.references) {
        if (const std::optional<int> row = rowNamed(target.table, piece, column.where)) {
            const Real id = target.column.empty() ? *row : cell(target.table, target.column, *row, column.where);
            return fmt::format("{:.0f}", id);
        }
    }
    refuse(index, fmt::format("expected a plain whole number{}, found '{}'",
                              column.references.empty() ? "" : " or a known key", piece));
}

std::string RowValues::resolveName(std::size_t index, std::string_view kind, const std::string& name) const {
    const Column& column = m_table.schema().columns[index];
    // Looked up even where the name itself is packed, so that an unknown name fails here.
    const std::optional<int> number = m_book.catalog.find(kind, name);
    if (!number)
        refuse(index, fmt::format("unknown {} '{}'", kind, name));
    return column.inTextGrid && column.type != CellType::Art ? name : std::to_string(*number);
}

} // namespace pack
