#pragma once

#include "tools/pack/data/RowValues.h"

namespace pack {

// A table's finished cells, by row and by the schema's columns.
using Cells = std::vector<std::vector<std::string>>;

// Works out every cell, and refuses what breaks the schema's rules.
Cells checkedCells(const Workbook& book, const Table& table);

} // namespace pack
