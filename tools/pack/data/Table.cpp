/*
 * Finds the CSV file of a table and reads it into rows whose cells follow the order of the
 * schema's columns. The constructor does all the work: without a file it makes blank rows,
 * otherwise readRows checks the headings and hands the lines to addRow. Rows are either appended
 * in file order or, with a 'row' column, placed by number into rows made beforehand. A table keeps
 * a pointer to its schema, which must outlive it and stay where it is.
 */
#include "tools/pack/data/Table.h"

#include "tools/pack/core/Text.h"
#include "tools/pack/data/Csv.h"

#include <set>

namespace pack {

namespace {

fs::path findCsv(const Schema& schema, const std::string& table) {
    const fs::path folder = schema.file.parent_path();
    // The closest match wins. For table chapter3 of schema chapter: chapter/chapter3.csv, then
    // chapter3.csv, then chapter.csv, which the whole family can share.
    for (const fs::path& file :
         {folder / schema.name / (table + ".csv"), folder / (table + ".csv"), folder / (schema.name + ".csv")}) {
        if (fs::exists(file))
            return file;
    }
    return {};
}

void checkHeadings(const Schema& schema, const CsvLine& line) {
    std::set<std::string> seen;
    for (const std::string& heading : line.cells) {
        if (heading != "key" && heading != "row" && heading != "note" && !schema.findColumn(heading))
            fail(line.where, "unknown column '{}'; {} does not list it", heading, schema.file.filename().string());
        if (!seen.insert(heading).second)
            fail(line.where, "the column '{}' is given twice", heading);
        // The rows are made from 'rows' before the lines are read, so without it there is nothing
        // to place them in.
        if (heading == "row" && !schema.rowCount)
            fail(line.where, "a 'row' column needs 'rows' in {}", schema.file.filename().string());
    }
}

} // namespace

Table::Table(const Schema& schema, std::string name)
    : m_schema(&schema), m_name(std::move(name)), m_csvFile(findCsv(schema, m_name)) {
    // "chapter12" gives 12. For a name of digits alone the search returns npos, and adding 1 wraps
    // it to 0, so the whole name is parsed.
    m_numberInFamily = parseNumber<int>(m_name.substr(m_name.find_last_not_of("0123456789") + 1)).value_or(0);
    if (m_csvFile.empty())
        m_rows.resize(schema.rowCount.value_or(0));
    else
        readRows();
}

std::optional<int> Table::findRow(const std::string& key) const {
    const auto found = m_rowsByKey.find(key);
    return found == m_rowsByKey.end() ? std::nullopt : std::optional(found->second);
}

void Table::readRows() {
    const std::vector<CsvLine> lines = readCsv(m_csvFile);
    if (lines.empty())
        fail({m_csvFile}, "expected a line of column names");
    checkHeadings(*m_schema, lines.front());
    const std::vector<std::string>& headings = lines.front().cells;
    if (std::ranges::count(headings, "row") > 0)
        m_rows.resize(*m_schema->rowCount);
    for (const CsvLine& line : std::span(lines).subspan(1))
        addRow(headings, line);
    if (m_schema->rowCount && rowCount() != *m_schema->rowCount)
        fail(lines.back().where, "expected {} rows, found {}", *m_schema->rowCount, rowCount());
}

void Table::addRow(const std::vector<std::string>& headings, const CsvLine& line) {
    if (line.cells.size() != headings.size())
        fail(line.where, "expected {} cells, found {}", headings.size(), line.cells.size());

    // A column that the CSV file does not give keeps an empty cell.
    Row row{.where = line.where, .cells = std::vector<std::string>(m_schema->columns.size())};
    // Without a 'row' column the line goes right after the last row.
    int number = rowCount();
    for (std::size_t i = 0; i < headings.size(); ++i) {
        if (const auto column = m_schema->findColumn(headings[i])) {
            row.cells[*column] = line.cells[i];
        } else if (headings[i] == "key") {
            row.key = line.cells[i];
        } else if (headings[i] == "row") {
            number = parseNumber<int>(line.cells[i]).value_or(-1);
            // A line number above 0 marks a row that an earlier line has filled. Text that is no
            // number becomes -1 and is refused here too.
            if (number < 0 || number >= rowCount() || m_rows[number].where.line > 0)
                fail(line.where, "expected a row below {} that no other line gives, found '{}'", rowCount(),
                     line.cells[i]);
        }
    }
    // Done after the loop because the 'row' cell may stand to the right of the 'key' cell, and the
    // number is not final until then.
    if (!row.key.empty() && !m_rowsByKey.emplace(row.key, number).second)
        fail(line.where, "the key '{}' is given twice", row.key);
    // Appending grows the table by one row; a row placed by number fits already, and the size
    // stays the same.
    m_rows.resize(std::max(rowCount(), number + 1));
    m_rows[number] = std::move(row);
}

} // namespace pack
