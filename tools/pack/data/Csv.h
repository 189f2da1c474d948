#pragma once

#include "tools/pack/core/Error.h"
#include "tools/pack/core/Files.h"

namespace pack {

struct CsvLine {
    Location where;
    std::vector<std::string> cells;
};

// Every line but the blank ones and those that start with '#'. Blanks around a cell are dropped.
std::vector<CsvLine> readCsv(const fs::path& file);

} // namespace pack
