/*
 * Works out the cells of a table and enforces the rules of its schema. checkedCells makes a
 * checker for each column, then goes through the rows in order: the column rules first, then the
 * schema's checks over the whole row. Checkers gather state from row to row, the cells seen and
 * the running sum, so totals are compared after the last row. References are resolved against
 * other tables of the workbook, which must therefore be loaded beforehand.
 */
#include "tools/pack/data/TableChecks.h"

#include "tools/pack/core/Text.h"

#include <set>

namespace pack {

namespace {

// Sees the cells of one column from the first row to the last.
class ColumnChecker {
public:
    ColumnChecker(const Workbook& book, const Table& table, std::size_t index)
        : m_table(table), m_column(table.schema().columns[index]), m_index(index) {
        for (const Reference& target : m_column.references)
            collectIds(book, target);
    }

    void check(RowValues& row) {
        const std::string& cell = row.text(m_index);
        // If the column has no 'none', the optional is empty and equals no cell, so nothing is
        // skipped.
        if (cell == m_column.none)
            return;
        // Compares the whole cell as text, before it is split: "1|2" and "2|1" count as different.
        if (m_column.unique && !m_seen.insert(cell).second)
            row.refuse(m_index, fmt::format("an earlier row has {} too", cell));
        // Without a rule about numbers the cell is not parsed, so plain text passes through here.
        if (!m_column.least && !m_column.most && !m_column.nonZero && !m_column.total && m_column.references.empty())
            return;
        for (const std::string& piece : split(cell, '|')) {
            // In a list, a piece that means "nothing" is left out of the limits, the references
            // and the sum.
            if (piece != m_column.none)
                checkNumber(row, piece);
        }
    }

    void checkTotal() const {
        // A table without rows is exempt from the total, which also means that there is a last row
        // to point to. Without a CSV file the message points to the column in the schema.
        if (m_column.total && m_table.rowCount() > 0 && m_sum != *m_column.total)
            fail(m_table.csvFile().empty() ? m_column.where : m_table.rows().back().where,
                 "'{}' of {} must add up to {}, not {:.0f}", m_column.name, m_table.name(), *m_column.total, m_sum);
    }

private:
    // Without a column the ids are the row numbers, 0 to 2 for a table of three rows. Otherwise
    // the value is worked out through RowValues, so the referenced column may itself be a formula.
    void collectIds(const Workbook& book, const Reference& target) {
        const Table& other = book.table(target.table, m_column.where);
        for (int row = 0; row < other.rowCount(); ++row)
            m_ids.insert(target.column.empty() ? row
                                               : RowValues(book, other, row).number(target.column, m_column.where));
    }

    void checkNumber(const RowValues& row, const std::string& piece) {
        const Real value = std::strtold(piece.c_str(), nullptr);
        // Pieces are added one by one: the cells "2|3" and "5" bring the sum to 10.
        m_sum += value;
        if (m_column.nonZero && value == 0)
            row.refuse(m_index, "it must not be 0");
        if (m_column.least && value < *m_column.least)
            row.refuse(m_index, fmt::format("expected at least {}, found {}", *m_column.least, piece));
        if (m_column.most && value > *m_column.most)
            row.refuse(m_index, fmt::format("expected at most {}, found {}", *m_column.most, piece));
        if (!m_column.references.empty() && !m_ids.contains(value))
            row.refuse(m_index, fmt::format("unknown id {}", piece));
    }

    const Table& m_table;
    const Column& m_column;
    std::size_t m_index = 0;
    // The ids of all the references together; a value needs to be in just one of the tables.
    std::set<Real> m_ids;
    std::set<std::string> m_seen;
    Real m_sum = 0;
};

void checkRow(const Table& table, int row, RowValues& values) {
    for (const Schema::Check& check : table.schema().checks) {
        const Location& line = table.rows()[row].where;
        if (check.formula.number(values) == 0)
            fail(line.line > 0 ? line : check.formula.where(), "row {} of {} fails the check '{}'", row, table.name(),
                 check.source);
    }
}

} // namespace

Cells checkedCells(const Workbook& book, const Table& table) {
    std::vector<ColumnChecker> checkers;
    // In the order of the schema's columns, so that one index serves the checker, the column and
    // the cell.
    for (std::size_t column = 0; column < table.schema().columns.size(); ++column)
        checkers.emplace_back(book, table, column);

    Cells cells(table.rows().size());
    for (int row = 0; row < table.rowCount(); ++row) {
        RowValues values(book, table, row);
        for (std::size_t column = 0; column < checkers.size(); ++column) {
            checkers[column].check(values);
            // Appended in column order, which is what lets layOut find a cell by its column's
            // index.
            cells[row].push_back(values.text(column));
        }
        checkRow(table, row, values);
    }
    for (const ColumnChecker& checker : checkers)
        checker.checkTotal();
    return cells;
}

} // namespace pack
