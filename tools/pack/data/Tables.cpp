/*
 * Compiles the table folder: schemas are loaded first, then all the tables, and only then are
 * cells checked and written, because formulas and references reach into other tables. Files,
 * tables and headers are handled in parallel, with results kept in slots by schema so that the
 * order of the output does not hang on timing. A schema's header is begun by Schema::load, gets
 * its row names here and is written last. Rows with both a key and an id are also collected into
 * one header for the whole folder.
 */
#include "tools/pack/data/Tables.h"

#include "tools/pack/core/Build.h"
#include "tools/pack/core/Jobs.h"
#include "tools/pack/core/Text.h"
#include "tools/pack/data/DataFile.h"
#include "tools/pack/data/TableChecks.h"
#include "tools/pack/data/Topic.h"

namespace pack {

namespace {

// By "topic.key".
using QuotedTexts = std::map<std::string, Translations>;

// Loads just the topics that a translated column draws on, and keeps the first field of their
// entries.
QuotedTexts loadQuotedTexts(const Build& build, const std::vector<Schema>& schemas) {
    std::set<std::string> topics;
    for (const Schema& schema : schemas) {
        for (const Column& column : schema.columns) {
            if (column.isTranslated())
                topics.insert(column.prefix);
        }
    }
    QuotedTexts texts;
    for (const fs::path& file : build.sources("strings", ".yaml")) {
        if (!topics.contains(file.stem()))
            continue;
        for (const Topic topic = Topic::load(file); const Topic::Entry& entry : topic.entries)
            texts.emplace(topic.name + "." + entry.key, entry.texts.front());
    }
    return texts;
}

// Builds the grids of one language. Cells are placed by their column's place in its grid, not by
// the column's index in the schema; places that no column takes are left as Grids made them.
Grids layOut(const Schema& schema, const Cells& cells, const QuotedTexts& texts, std::size_t language) {
    Grids grids(static_cast<int>(cells.size()), schema.intColumns, schema.textColumns);
    for (int row = 0; row < grids.rows; ++row) {
        for (std::size_t index = 0; index < schema.columns.size(); ++index) {
            const Column& column = schema.columns[index];
            const std::string& cell = cells[row][index];
            // A cell that means "nothing" is no key to look up, so it falls through to the next
            // branch and is written as it stands.
            if (column.isTranslated() && cell != column.none) {
                if (!texts.contains(cell))
                    fail(column.where, "'{}' is not of this column's topic", cell);
                grids.text(row, column.place) = texts.at(cell).in(language);
            } else if (column.inTextGrid) {
                grids.text(row, column.place) = cell;
            } else if (const auto number = parseNumber<std::int32_t>(cell)) {
                // The parse is for 32 bits, the size of an int grid cell; what does not parse as
                // such a number is refused below.
                grids.number(row, column.place) = *number;
            } else {
                fail(column.where, "'{}' cannot stand in the int grid", cell);
            }
        }
    }
    return grids;
}

void emitTable(Build& build, const Table& table, const Cells& cells, const QuotedTexts& texts) {
    // One translated column is enough to write the whole table once for each language, with the
    // language added to the file name. Otherwise a single pass does, and its language index is
    // never used.
    const bool translated = std::ranges::any_of(table.schema().columns, &Column::isTranslated);
    for (std::size_t language = 0; language < (translated ? languages.size() : 1); ++language) {
        const std::string name = translated ? fmt::format("{}_{}", table.name(), languages[language]) : table.name();
        build.emit(dataFilePath(name), encodeTable(layOut(table.schema(), cells, texts, language)));
    }
}

// A row's id under the names of its table and of the row, "money.jewel", for what takes ids by name at run time.
struct NamedId {
    std::string name;
    int id = 0;
};

constexpr std::string_view tableScope = "table::";

// Needs a scope that begins with "table::", as Schema::scope gives it. The scope
// "table::chapter::chapter3" with the key "boss" becomes "chapter.chapter3.boss".
std::string dottedName(std::string_view scope, std::string_view key) {
    std::string name(scope.substr(tableScope.size()));
    for (std::size_t at; (at = name.find("::")) != std::string::npos;)
        name.replace(at, 2, ".");
    return fmt::format("{}.{}", name, key);
}

void addRowNames(Header& header, const Workbook& book, const Table& table, const std::string& scope,
                 std::vector<NamedId>& named) {
    for (int row = 0; row < table.rowCount(); ++row) {
        const Table::Row& source = table.rows()[row];
        // Without a key there is no name to make a constant from.
        if (source.key.empty())
            continue;
        header.addNumber(fmt::format("{}::rows::{}", scope, source.key), row, source.where);
        // Ids are worked out instead of read from the cell, so a formula can supply them. A table
        // without a column "id" gets row numbers only.
        if (table.schema().findColumn("id")) {
            const auto id = static_cast<int>(RowValues(book, table, row).number("id", source.where));
            header.addNumber(fmt::format("{}::ids::{}", scope, source.key), id, source.where);
            named.push_back({dottedName(scope, source.key), id});
        }
    }
}

// The members of a family that share the family's CSV file share its names.
void addRowNames(Header& header, const Workbook& book, const Schema& schema, std::vector<NamedId>& named) {
    std::set<fs::path> done;
    for (const std::string& name : schema.tables) {
        const Table& table = book.tables.at(name);
        // A CSV file named after the schema adds nothing to the scope. A member with a file of its
        // own gets its name as an inner scope, which keeps equal keys of two members apart.
        const std::string member = table.csvFile().stem() == schema.name ? "" : "::" + camelCase(name);
        // For a shared file the first member's rows, and the ids worked out for them, stand for
        // the whole family.
        if (done.insert(table.csvFile()).second)
            addRowNames(header, book, table, schema.scope() + member, named);
    }
}

// Every row that has both a name and an id, as two arrays of the same order: `keyedIds::names` and `keyedIds::ids`.
void emitNamedIds(Build& build, const std::vector<std::vector<NamedId>>& bySchema) {
    std::vector<std::string> names;
    std::vector<int> ids;
    for (const std::vector<NamedId>& named : bySchema) {
        // Both arrays grow together, so the name and the id of a row have the same index.
        for (const NamedId& row : named) {
            names.push_back(row.name);
            ids.push_back(row.id);
        }
    }
    Header header;
    const Location where{build.source("tables").string()};
    header.addTexts("keyedIds::names", names, where);
    header.addNumbers("keyedIds::ids", ids, where);
    build.emitHeader("table_ids.h", header);
}

std::vector<const Table*> loadTables(const Build& build, const std::vector<Schema>& schemas, Workbook& book) {
    std::vector<const Table*> tables;
    std::set<fs::path> used;
    for (const Schema& schema : schemas) {
        for (const std::string& name : schema.tables) {
            // The table is built, and its CSV file read, only if the name is new. Otherwise the
            // entry is the earlier table, whose schema the message names.
            const auto [entry, isNew] = book.tables.try_emplace(name, schema, name);
            if (!isNew)
                fail({schema.file}, "{} describes '{}' too", entry->second.schema().file.string(), name);
            tables.push_back(&entry->second);
            used.insert(entry->second.csvFile());
        }
    }
    for (const fs::path& file : build.sources("tables", ".csv")) {
        // A CSV file that no table has picked up, perhaps because of a misspelt name, stops the
        // build instead of being ignored.
        if (!used.contains(file))
            fail({file}, "no schema describes this file");
    }
    return tables;
}

} // namespace

void compileTables(Build& build) {
    const std::vector<fs::path> files = build.sources("tables", ".yaml");
    // Sized once and not changed afterwards: the jobs write to their own slots, and the tables
    // keep pointers to these schemas.
    std::vector<Schema> schemas(files.size());
    std::vector<Header> headers(files.size());
    runJobs(files.size(), [&](std::size_t i) { schemas[i] = Schema::load(files[i], headers[i]); });

    Workbook book{build.catalog()};
    const QuotedTexts texts = loadQuotedTexts(build, schemas);
    // loadTables returns before the first table is checked, so the workbook is complete when the
    // jobs start to read it.
    forEachInParallel(loadTables(build, schemas, book), [&](const Table* table) {
        const Cells cells = checkedCells(book, *table);
        // A table that is not packed is still worked out and checked in full, but no data file is
        // written for it.
        if (table->schema().packed)
            emitTable(build, *table, cells, texts);
    });

    // One list for each schema, so that jobs do not share one and the ids come out in the order of
    // the files.
    std::vector<std::vector<NamedId>> named(files.size());
    runJobs(files.size(), [&](std::size_t i) {
        addRowNames(headers[i], book, schemas[i], named[i]);
        build.emitHeader(files[i].lexically_relative(build.options().assets).replace_extension(".h"), headers[i]);
    });
    emitNamedIds(build, named);
}

} // namespace pack
