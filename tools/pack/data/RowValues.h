#pragma once

#include "tools/pack/data/Table.h"

namespace pack {

class Catalog;

// Every table's sources. Nothing in it changes while rows are worked out, so jobs share it freely.
struct Workbook {
    const Table& table(const std::string& name, const Location& where) const;

    Catalog& catalog;
    std::map<std::string, Table> tables;
};

// Works out the cells of one row on demand: formulas, defaults, and names that stand for numbers.
class RowValues : public Scope {
public:
    RowValues(const Workbook& book, const Table& table, int row, int depth = 0);

    // The cell as it is packed. A translated cell is still its "topic.key".
    const std::string& text(std::size_t column);
    Real number(const std::string& column, const Location& where);

    // Fails at the line that the cell came from.
    [[noreturn]] void refuse(std::size_t column, std::string_view problem) const;

    Real variable(const std::string& name, const Location& where) override;
    std::optional<int> rowNamed(const std::string& table, const std::string& key, const Location& where) override;
    Real cell(const std::string& table, const std::string& column, int row, const Location& where) override;

private:
    std::string_view written(std::size_t column) const;
    Location origin(std::size_t column) const;
    std::string source(std::size_t column);
    std::string resolveList(std::size_t column, const std::string& cell);
    std::string resolve(std::size_t column, const std::string& piece);
    std::string resolveNumber(std::size_t column, const std::string& piece);
    std::string resolveName(std::size_t column, std::string_view kind, const std::string& name) const;
    template <typename Work>
    auto nested(const Location& where, Work work);

    const Workbook& m_book;
    const Table& m_table;
    int m_row = 0;
    int m_depth = 0;
    // The value of `i`: which copy of a repeated column is being worked out.
    int m_copy = 0;
    std::vector<std::optional<std::string>> m_cells;
    std::map<std::pair<const Formula*, int>, Real> m_variables;
};

} // namespace pack
