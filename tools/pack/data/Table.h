#pragma once

#include "tools/pack/data/Schema.h"

namespace pack {

struct CsvLine;

// The rows of one table as they were written, before formulas and names are worked out.
class Table {
public:
    struct Row {
        // Line 0 for a row that is in no CSV file.
        Location where;
        std::string key;
        // By the schema's columns; empty for a row that is in no CSV file.
        std::vector<std::string> cells;
    };

    Table(const Schema& schema, std::string name);

    const Schema& schema() const { return *m_schema; }
    const std::string& name() const { return m_name; }
    // The number that the name ends in, or 0.
    int numberInFamily() const { return m_numberInFamily; }
    // Empty if there is none.
    const fs::path& csvFile() const { return m_csvFile; }
    const std::vector<Row>& rows() const { return m_rows; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    std::optional<int> findRow(const std::string& key) const;

private:
    void readRows();
    void addRow(const std::vector<std::string>& headings, const CsvLine& line);

    const Schema* m_schema = nullptr;
    std::string m_name;
    int m_numberInFamily = 0;
    fs::path m_csvFile;
    std::vector<Row> m_rows;
    std::unordered_map<std::string, int> m_rowsByKey;
};

} // namespace pack
