/*
 * Loads a named table file into memory and answers lookups by row and column. load() reads the
 * file, decrypts it in place and hands a ByteReader to one of two parsers, picked by the table's
 * name. Both fill the row count and text array that the getters index. A numeric table keeps its
 * ints and texts in two row-major arrays that share m_rows. A failed parse is wiped, so getters
 * then report misses instead of reading half a table.
 */
#include "engine/core/VXExcel.h"

#include "engine/core/ByteReader.h"
#include "engine/core/CCipher.h"
#include "engine/core/VXFile.h"
#include "engine/core/VXUtil.h"
#include "runtime/ContentMisses.h"

namespace {

constexpr int headerSize = 8;

const std::string noText;

bool namesStringList(std::string_view name) {
    return name.find("string") != name.npos || name.find("String") != name.npos;
}

// Generous, because a file that was merely cut short still loads; only garbage asks for far more.
bool isPlausibleGrid(int rows, int cols, const ByteReader& file) {
    // With a size of 1,000 the limit is 5,096 cells: 100 by 50 passes, 100 by 51 does not. Each
    // side is also checked alone, since 0 rows would hide any column count in the product.
    constexpr std::int64_t slack = 4096;
    const std::int64_t limit = file.size() + slack;
    return rows >= 0 && cols >= 0 && rows <= limit && cols <= limit && std::int64_t{rows} * cols <= limit;
}

} // namespace

VXExcel::VXExcel(std::string_view name) {
    load(name);
}

bool VXExcel::load(std::string_view name, bool checkCrc) {
    std::optional<rt::Bytes> file = VXFile::readResource(std::string(name) + ".dat", "res/Data/");
    if (file && checkCrc && !checkTrailer(*file))
        return false;

    // Copied before release(), because the name may be a view of a text in this very table.
    m_name = name;
    release();
    if (!file) {
        rt::contentMiss("table {}", m_name);
        return false;
    }

    // Comes after the CRC check, which covers the bytes while still encrypted.
    CCipher::Decrypt(*file);
    ByteReader reader(*file, headerSize);
    m_isStringList = namesStringList(m_name);
    if (m_isStringList ? parseStringList(reader) : parseNumeric(reader))
        return true;
    // A parser that stops at a bad count leaves sizes without cells. release() keeps m_name, which
    // the message needs.
    release();
    rt::contentMiss("table {} is damaged", m_name);
    return false;
}

void VXExcel::release() {
    m_rows = m_cols = m_stringCols = 0;
    m_isStringList = false;
    // A fresh vector gives the memory back, which clear() would not.
    m_cells = std::vector<std::int32_t>();
    m_strings = std::vector<std::string>();
}

bool VXExcel::checkTrailer(rt::ByteView file) {
    if (file.size() < sizeof m_crc)
        return false;
    // In a file of 100 bytes the sum covers the first 96 and is stored in the last 4.
    m_crc = ByteReader(file.last(sizeof m_crc)).readUint32();
    return m_crc == VXFile::crc32(file.first(file.size() - sizeof m_crc));
}

bool VXExcel::parseNumeric(ByteReader& reader) {
    m_rows = reader.readSint32J();
    m_cols = reader.readSint32J();
    if (!isPlausibleGrid(m_rows, m_cols, reader))
        return false;
    m_cells.resize(m_rows * m_cols);
    for (std::int32_t& cell : m_cells)
        cell = reader.readSint32J();

    m_stringCols = reader.readSint32J();
    if (!isPlausibleGrid(m_rows, m_stringCols, reader))
        return false;
    readStrings(reader, m_rows * m_stringCols);
    return true;
}

bool VXExcel::parseStringList(ByteReader& reader) {
    m_rows = reader.readSint32J();
    if (!isPlausibleGrid(m_rows, 1, reader))
        return false;
    readStrings(reader, m_rows);
    return true;
}

void VXExcel::readStrings(ByteReader& reader, int count) {
    m_strings.resize(count);
    for (std::string& text : m_strings)
        text = reader.readStringJ();
}

int VXExcel::findRow(int col, int value) const {
    if (col < 0 || col >= m_cols)
        return -1;
    for (int row = 0; row < m_rows; ++row) {
        if (m_cells[col + m_cols * row] == value)
            return row;
    }
    return -1;
}

const std::string& VXExcel::getString(int index) const {
    // The second bound matters for a numeric table without text columns, where m_rows is positive
    // but m_strings is empty.
    if (index >= 0 && index < m_rows && index < std::ssize(m_strings))
        return m_strings[index];
    rt::contentMiss("table {}: text {}", m_name, index);
    return noText;
}

const std::string& VXExcel::getString(int row, int col) const {
    if (m_isStringList)
        return getString(row);
    // With 3 text columns, row 2 column 1 is entry 1 + 3 * 2 = 7.
    if (row >= 0 && row < m_rows && col >= 0 && col < m_stringCols)
        return m_strings[col + m_stringCols * row];
    reportMiss("text", row, col);
    return noText;
}

std::string_view VXExcel::getStrinInString(int row, int col, int index) const {
    return getStringDataInString(getString(row, col), index);
}

int VXExcel::getIntInString(int row, int col, int index) const {
    return getDataInString(getString(row, col), index);
}

int VXExcel::getCountInString(int row, int col) const {
    return VXUtil::getDataCountInString(getString(row, col));
}

std::string_view VXExcel::getStringDataInString(std::string_view text, int index) {
    return VXUtil::getPieceInString(text, index);
}

int VXExcel::getDataInString(std::string_view text, int index) {
    return VXUtil::getDataInString(text, index);
}

void VXExcel::reportMiss(std::string_view kind, int row, int col) const {
    rt::contentMiss("table {}: row {}, {} column {}", m_name, row, kind, col);
}
