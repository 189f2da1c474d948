/*
 * Cuts a text file into lines and gives each one that holds data to libcsv on its own, so a quoted
 * cell cannot run over a line break.
 */
#include "tools/pack/data/Csv.h"

#include "tools/pack/core/Text.h"

#include <csv.h>

#include <memory>

namespace pack {

namespace {

std::vector<std::string> parseCells(std::string_view line, const Location& where) {
    csv_parser parser{};
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    const std::unique_ptr<csv_parser, decltype(&csv_free)> guard(&parser, csv_free);
    const auto addCell = [](void* text, std::size_t size, void* cells) {
        static_cast<std::vector<std::string>*>(cells)->emplace_back(size ? static_cast<const char*>(text) : "", size);
    };

    std::vector<std::string> cells;
    // A line has no line break at its end, so the last cell arrives only through csv_fini: of
    // a,"b,c" csv_parse delivers a, and csv_fini delivers b,c.
    if (csv_parse(&parser, line.data(), line.size(), addCell, nullptr, &cells) != line.size() ||
        csv_fini(&parser, addCell, nullptr, &cells) != 0)
        fail(where, "the quotes in this line do not pair up");
    return cells;
}

} // namespace

std::vector<CsvLine> readCsv(const fs::path& file) {
    std::vector<CsvLine> lines;
    Location where{file};
    for (const std::string& rawLine : split(readText(file), '\n')) {
        // Counted before the filter, so that skipped lines still move the number.
        ++where.line;
        const std::string_view line = trim(rawLine);
        if (!line.empty() && !line.starts_with('#'))
            lines.push_back({where, parseCells(line, where)});
    }
    return lines;
}

} // namespace pack
