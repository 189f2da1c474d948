/*
 * Holds the strings of one language and a table of unit words, and answers lookups in them by row.
 */
#include "engine/graphics/WordTables.h"

namespace {

constexpr std::string_view stringTableStem = "string_etc";
constexpr std::string_view unitTableName = "unit_desc";
constexpr int unitWordColumn = 0;

} // namespace

void WordTables::loadUnitWords() {
    m_unitWords.load(unitTableName);
}

void WordTables::loadStrings(Language language) {
    m_hasStrings = true;
    m_strings.release();
    m_strings.load(std::string(stringTableStem).append("_").append(languageCode(language)));
}

std::string WordTables::word(Word word) const {
    return string(static_cast<int>(word));
}

std::optional<std::string> WordTables::unitWord(int group) const {
    // Groups count from 0, so one equal to the row count is already past the table.
    if (group >= m_unitWords.m_rows)
        return std::nullopt;
    return m_unitWords.getString(group, unitWordColumn);
}
