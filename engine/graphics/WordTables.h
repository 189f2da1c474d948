#pragma once

#include "engine/core/VXExcel.h"
#include "engine/core/WordSource.h"
#include "engine/graphics/Language.h"

// The texts of one language, and the unit words of big numbers, which all languages share.
class WordTables : public WordSource {
public:
    void loadUnitWords();
    void loadStrings(Language language);

    bool hasStrings() const { return m_hasStrings; }
    const std::string& string(int index) const { return m_strings.getString(index); }

    std::string word(Word word) const override;
    std::optional<std::string> unitWord(int group) const override;

private:
    VXExcel m_strings;
    VXExcel m_unitWords;
    bool m_hasStrings = false;
};
