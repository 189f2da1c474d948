#pragma once

#include "runtime/Bytes.h"

#include <string>

class ByteReader;

// A data table from "res/Data/": a grid of ints beside a grid of texts, or, when its name contains "string" or
// "String", a list of texts. A cell outside the table reads as 0 or empty text and is reported as a content miss.
// Returned texts live until the table is loaded again or released.
class VXExcel {
public:
    VXExcel() = default;
    explicit VXExcel(std::string_view name);

    // A missing or senseless file leaves the table empty; a wrong CRC changes only m_crc.
    bool load(std::string_view name, bool checkCrc = false);
    void release();

    // The name it was last loaded by.
    const std::string& name() const { return m_name; }

    int getInt(int row, int col) const {
        if (row >= 0 && row < m_rows && col >= 0 && col < m_cols) [[likely]]
            return m_cells[col + m_cols * row];
        reportMiss("int", row, col);
        return 0;
    }
    // The first row that holds the value in that column, or -1.
    int findRow(int col, int value) const;

    // An entry of a string list. On a numeric table it reaches only the first m_rows text cells.
    const std::string& getString(int index) const;
    // A string list ignores the column.
    const std::string& getString(int row, int col) const;

    // A piece of a text cell that holds a "|"-separated list.
    std::string_view getStrinInString(int row, int col, int index) const;
    int getIntInString(int row, int col, int index) const;
    int getCountInString(int row, int col) const;

    // An index past the last piece wraps around and a negative one gives the first; tables rely on it.
    static std::string_view getStringDataInString(std::string_view text, int index);
    static int getDataInString(std::string_view text, int index);

    int m_rows = 0;
    int m_cols = 0;
    int m_stringCols = 0;
    bool m_isStringList = false;
    std::vector<std::int32_t> m_cells;
    std::vector<std::string> m_strings;
    std::uint32_t m_crc = 0;

private:
    bool checkTrailer(rt::ByteView file);
    bool parseNumeric(ByteReader& reader);
    bool parseStringList(ByteReader& reader);
    void readStrings(ByteReader& reader, int count);
    void reportMiss(std::string_view kind, int row, int col) const;

    std::string m_name;
};
