#pragma once

#include "tools/pack/core/Files.h"

namespace pack {

// The two grids of a numeric table.
struct Grids {
    Grids(int rowCount, int intColumnCount, int textColumnCount)
        : rows(rowCount), intColumns(intColumnCount), textColumns(textColumnCount), numbers(rows * intColumns),
          texts(rows * textColumns) {}

    std::int32_t& number(int row, int column) { return numbers[row * intColumns + column]; }
    std::string& text(int row, int column) { return texts[row * textColumns + column]; }

    int rows = 0;
    int intColumns = 0;
    int textColumns = 0;
    std::vector<std::int32_t> numbers;
    std::vector<std::string> texts;
};

// The game chooses the layout of a file by its name alone.
bool isStringListName(std::string_view name);
fs::path dataFilePath(std::string_view name);

// Both give the whole file: enciphered, with its checksum.
Bytes encodeTable(const Grids& grids);
Bytes encodeStringList(const std::vector<std::string>& texts);

} // namespace pack
