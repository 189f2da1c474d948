/*
 * Compiles small YAML and CSV sources and reads the packed .dat files back as the game would. Each
 * test writes its sources, runs compile(), which gives an empty string or the text of the faults,
 * and then compares the unpacked rows or lists and the generated headers. body() takes off the
 * file's wrapping, and list() and rows() parse what it returns, so a wrong checksum shows up in
 * any test that reads a packed file.
 */
#include "engine/core/ByteReader.h"
#include "engine/core/CCipher.h"
#include "tests/tools/pack/PackTest.h"

#include <zlib.h>

namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;

class PackData : public test::PackTest {
protected:
    // body() drops these bytes without looking at them; only the checksum covers them.
    static constexpr int headerSize = 8;

    // What follows the header, deciphered. Checks the trailer on the way.
    pack::Bytes body(const std::string& name) const {
        pack::Bytes file = output("res/Data/" + name + ".dat");
        const int size = static_cast<int>(file.size() - sizeof(std::uint32_t));
        // The checksum is taken over the header and the still enciphered bytes, so this has to
        // come before Decrypt, which changes the file in place.
        EXPECT_EQ(ByteReader(file, size).readUint32(), crc32(0, file.data(), size));
        CCipher::Decrypt(file);
        return {file.begin() + headerSize, file.begin() + size};
    }

    std::vector<std::string> list(const std::string& name) const {
        const pack::Bytes bytes = body(name);
        ByteReader reader(bytes);
        std::vector<std::string> texts(reader.readSint32J());
        std::ranges::generate(texts, [&] { return reader.readStringJ(); });
        return texts;
    }

    // Each row as its ints and then its texts, joined by blanks.
    std::vector<std::string> rows(const std::string& name) const {
        const pack::Bytes bytes = body(name);
        ByteReader reader(bytes);
        std::vector<std::vector<std::string>> cells(reader.readSint32J());
        // A grid is its column count and then its cells row by row; the row count stands only
        // once, ahead of both grids. The two calls below must keep the order of the file, ints
        // before texts, and both append to the same rows.
        const auto readGrid = [&](auto readCell) {
            const int columns = reader.readSint32J();
            for (auto& row : cells)
                std::generate_n(std::back_inserter(row), columns, readCell);
        };
        readGrid([&] { return std::to_string(reader.readSint32J()); });
        readGrid([&] { return reader.readStringJ(); });
        std::vector<std::string> lines;
        for (const auto& row : cells)
            lines.push_back(fmt::format("{}", fmt::join(row, " ")));
        return lines;
    }
};

TEST_F(PackData, ATableHasTheLayoutThatTheGameReads) {
    write("tables/t.yaml", "columns: {size: 1, word: {text: 0}}");
    write("tables/t.csv", "word, size\n# comment\n\"a,b\", -2\n");
    ASSERT_EQ(compile(), "");
    // One row, two int columns holding 0 and -2, then one text column with a text of length 3.
    // Column 0 is there although no one declares it, because size sits at column 1. The s suffix
    // keeps the zero bytes, at the first of which a plain literal would end.
    const std::string expected = "\0\0\0\1\0\0\0\2\0\0\0\0\xff\xff\xff\xfe\0\0\0\1\0\0\0\3a,b"s;
    EXPECT_EQ(body("t"), pack::Bytes(expected.begin(), expected.end()));
}

TEST_F(PackData, NamesBecomeNumbersInCellsAndHeaders) {
    write("strings/names.yaml", "list: string_hero_name\ntexts: {bat: {number: 4, en: Bat}}");
    write("tables/skill.yaml", "columns: {id: {column: 0, formula: 2000 + row}}");
    write("tables/skill.csv", "key\nswing\nbunt\n");
    // The columns of skill are 2 and 4, by its repeat and step. The row gives only skill1, so
    // column 2 takes the -1 of none, column 4 takes 2001 for bunt, and column 3, which belongs to
    // nothing, stays 0. The title comes from the row's key: bat is text number 4. A list may mix
    // names and plain numbers, as in swing|2001.
    write("tables/main_hero.yaml", R"(
columns:
  title: {column: 0, string: names, default: $key}
  role: {column: 1, values: {melee: 3, ranged: 5}}
  skill: {column: 2, repeat: 2, step: 2, ref: skill.id, none: -1}
  all: {text: 0, ref: skill.id, list: true}
)");
    write("tables/main_hero.csv", "key, role, skill1, all\nbat, ranged, bunt, swing|2001\n");
    ASSERT_EQ(compile(), "");
    EXPECT_THAT(rows("main_hero"), ElementsAre("4 5 -1 0 2001 2000|2001"));
    for (const char* part : {"namespace table::mainHero {", "name = \"main_hero\";", "skillStep = 2;", "melee = 3;"})
        EXPECT_THAT(header("tables/main_hero.h"), HasSubstr(part));
    EXPECT_THAT(header("tables/skill.h"), HasSubstr("table::skill::ids {\ninline constexpr int bunt = 2001;"));
    EXPECT_THAT(header("table_ids.h"), testing::AllOf(HasSubstr(R"(names[] = {"skill.swing", "skill.bunt"};)"),
                                                      HasSubstr("ids[] = {2000, 2001};")))
        << "by the names of the table and the row, and only the rows that have an id";
}

TEST_F(PackData, AFamilyIsGeneratedAndSingleRowsAreOverridden) {
    write("tables/plan.yaml", "{packed: false, columns: {map: 0}}");
    write("tables/plan.csv", "map\n7\n9\n");
    // The stage runs on across the files: 0 and 1 in chapter0, 2 and 3 in chapter1. The first row
    // of chapter1 has map 9, so its gold is 90 + 2 = 92, and 192 for i = 1.
    write("tables/chapter.yaml", R"(
files: chapter0..1
rows: 2
let: {stage: file * 2 + row}
columns:
  map: {column: 0, formula: "plan.map[file]"}
  gold: {column: 1, repeat: 2, formula: map * 10 + stage + i * 100}
)");
    // Only map is replaced in row 1: 3 - 2 = 1. Its gold still follows the formula with the new
    // map, 10 + 3 = 13.
    write("tables/chapter/chapter1.csv", "row, map\n1, =stage - 2\n");
    ASSERT_EQ(compile(), "");
    EXPECT_THAT(rows("chapter0"), ElementsAre("7 70 170", "7 71 171"));
    EXPECT_THAT(rows("chapter1"), ElementsAre("9 92 192", "1 13 113"));
    // An unpacked table serves the formulas of others but leaves no file of its own.
    EXPECT_FALSE(pack::fs::exists(options.pack / "res/Data/plan.dat"));
}

TEST_F(PackData, FormulasGiveWholeDecimalNumbersOfAnySize) {
    // Minus groups to the left and powers to the right, and a power binds tighter than the sign:
    // -4 + 512 = 508. With binary doubles 0.29 * 100 falls just short of 29 and its floor would be
    // 28; the remainder of -1 by 3 is 2. The branch that if() does not choose must not be worked
    // out, or 1 / 0 would fail. The last result is far beyond the range of a double.
    const std::pair<std::string, std::string> cases[] = {
        {"10 - 4 - 3 + 2 * 3 ^ 2", "21"},
        {"-2 ^ 2 + 2 ^ 3 ^ 2", "508"},
        {"floor(0.29 * 100) + -1 % 3", "31"},
        {"if(1 <= 1 && 2 != 3, 5, 1 / 0)", "5"},
        {"line(15, 0, 0, 10, 100, 20, 0)", "50"},
        {"growth(3, 0, 1, 2, 100)", "1000"},
        {"digits(12567, 2) + round(14, 10) + pick(4, 1, 2, 3)", "13012"},
        {"1.5 * 10 ^ 400", "15" + std::string(399, '0')},
    };
    for (const auto& [formula, result] : cases) {
        // The doubled braces come out of fmt as single ones. The quotes around the formula keep
        // its commas from ending the YAML entry.
        write("tables/t.yaml",
              fmt::format("{{rows: 1, columns: {{a: {{text: 0, type: big, formula: '{}'}}}}}}", formula));
        ASSERT_EQ(compile(), "") << formula;
        EXPECT_THAT(rows("t"), ElementsAre(result)) << formula;
    }
}

TEST_F(PackData, BadTablesAreRefusedAtTheirLine) {
    const struct {
        std::string columns, csv, fault;
    } cases[] = {
        {"a: 0", "a\n2147483648", "t.csv:2: error: 'a' in row 0 of t: 2147483648 does not fit"},
        {"a: 0", "b\n1", "t.csv:1: error: unknown column 'b'"},
        {"a: 0", "a\n1,2", "t.csv:2: error: expected 1 cells"},
        {"a: 0, b: 0", "a", "t.yaml:1: error: column 0 is already taken"},
        {"a: {column: 0, max: 9}", "a\n9\n10", "t.csv:3: error: 'a' in row 1 of t: expected at most 9"},
        {"a: 0, b: {column: 1, nonZero: true}", "a\n1", "t.csv:2: error: 'b' in row 0 of t: it must not be 0"},
        {"a: {column: 0, unique: true}", "a\n1\n\n1", "t.csv:4: "},
        {"a: {column: 0, total: 100}", "a\n60\n39", "must add up to 100, not 99"},
        {"a: 0, b: {column: 1, ref: t.a}", "a,b\n1,2", "unknown id 2"},
        {"a: {text: 0, type: big}", "a\n010", "expected a plain whole number, found '010'"},
        {"a: {text: 0, type: int, list: true}", "a\n1|2|", "expected a plain whole number, found ''"},
        {"a: {text: 0, values: [STUN]}", "a\nSTUM", "'STUM' is none of"},
        {"a: {text: 0, type: animation}", "a\nghost", "unknown animation 'ghost'"},
        {"a: {column: 0, string: menu}", "a\nghost", "unknown string 'menu.ghost'"},
        {"a: 0, b: {column: 1, formula: a}", "a\n=b", "depends on itself"},
        {"a: 0", "a\n=t.a[0]", "depends on itself"},
        {"a: 0", "a\n=1 / row", "t.csv:2: error: the formula gives no finite number"},
    };
    for (const auto& [columns, csv, fault] : cases) {
        write("tables/t.yaml", "columns: {" + columns + "}");
        write("tables/t.csv", csv);
        EXPECT_THAT(compile(), HasSubstr(fault));
    }
}

TEST_F(PackData, TopicsShareAListAndEnglishFillsTheGaps) {
    write("strings/a.yaml", "texts:\n  yes: {number: 1, en: 'Yes', de: Ja}\n  no: 'No'");
    write("strings/b.yaml", "texts: {far: {number: 4, en: '[a] %d [b]', de: '[b] [a] %d'}}");
    write("strings/c.yaml", "{list: {name: string_n, desc: string_d}, texts: {x: {name: N, desc: {en: D, jp: J}}}}");
    ASSERT_EQ(compile(), "");
    // The topics a and b name no list and share string_etc. A text without a number takes the one
    // after its predecessor, so no is 2, and the unused numbers 0 and 3 become empty texts. It has
    // no German, so the English stands in.
    EXPECT_THAT(list("string_etc_de"), ElementsAre("", "Ja", "No", "", "[b] [a] %d"));
    EXPECT_THAT(list("string_n_jp"), ElementsAre("N"));
    EXPECT_THAT(list("string_d_jp"), ElementsAre("J"));
    EXPECT_THAT(header("strings/a.h"), HasSubstr("int no = 2;"));
    EXPECT_THAT(header("untranslated.txt"), HasSubstr("a.yaml:2: yes lacks kr cn_t cn_s es jp ru\n"));
}

TEST_F(PackData, ATableThatQuotesTextsIsWrittenForEachLanguage) {
    write("strings/talk.yaml", "{list: none, texts: {hello: {en: Hello, es: Hola}}}");
    write("tables/script.yaml", "columns: {step: 0, line: {text: 0, string: talk, none: ''}}");
    write("tables/script.csv", "step, line\n1, hello\n2,");
    ASSERT_EQ(compile(), "");
    // The blank after the 2 is the joint before an empty text: the empty cell took the '' of none.
    EXPECT_THAT(rows("script_es"), ElementsAre("1 Hola", "2 "));
    EXPECT_THAT(rows("script_kr"), ElementsAre("1 Hello", "2 "));
}

TEST_F(PackData, BadTextsAreRefusedAtTheirLine) {
    // Stays in place for all cases, so that number 3 is taken before b.yaml asks for it.
    write("strings/a.yaml", "texts: {first: {number: 3, en: x}}");
    // Placeholders in brackets may change places between languages, but %s and %d may not, even
    // when both are there. In the last case the unquoted comma ends the English text, and YAML
    // takes then as a key of its own.
    const std::pair<std::string, std::string> cases[] = {
        {"{number: 3, en: y}", "number 3 of string_etc is already taken by 'first'"},
        {"{en: 'Get [num]', de: 'Hol [nun]'}", "expected the placeholders"},
        {"{en: '%s has %d', de: '%d hat %s'}", "expected the placeholders"},
        {"{en: '<cff0000>open'}", "'<' may only"},
        {"{de: Ja}", "'en' is missing"},
        {"{en: Well, then}", "unknown key 'then'"},
    };
    for (const auto& [entry, fault] : cases) {
        write("strings/b.yaml", "texts:\n  second: " + entry);
        EXPECT_THAT(compile(), HasSubstr("b.yaml:2: error: " + fault));
    }
}

} // namespace
