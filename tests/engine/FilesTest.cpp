/*
 * Pins down the byte-level behaviour of the file layer: integer and string encoding, where cursors
 * stop after short reads, packaged against downloaded files, checksums, the cipher and the tables
 * built on them. The fixtures run on a test runtime whose assets and storage the tests fill by
 * hand. Table files pass through the cipher before they are parsed, so damaged contents are
 * enciphered first to get as far as the parser. Several expectations record uneven behaviour
 * between similar methods, so changing one method to match another breaks them.
 */
#include "engine/core/ByteReader.h"
#include "engine/core/ByteWriter.h"
#include "engine/core/CCipher.h"
#include "engine/core/CCrc32.h"
#include "engine/core/VXExcel.h"
#include "engine/core/VXFile.h"
#include "runtime/ContentMisses.h"
#include "tests/support/TestRuntime.h"

#include <gmock/gmock.h>

#include <numeric>

namespace {

using testing::ElementsAre;

// Copies the view's full length, zero bytes included.
rt::Bytes bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Builds file contents by hand: {1, 0} becomes 00 00 00 01 00 00 00 00, and the tail follows with
// no length in front.
rt::Bytes bigEndianWords(std::initializer_list<int> words, std::string_view tail = {}) {
    ByteWriter writer;
    for (const int word : words)
        writer.writeSint32J(word);
    writer.writeBuff(rt::bytesOf(tail));
    return writer.take();
}

// Works on its own copy and passes no state, so each call starts from the default one.
rt::Bytes enciphered(rt::Bytes plain) {
    CCipher::Encrypt(plain);
    return plain;
}

// The runtime is declared first, so it exists before the file object and outlives it.
struct Files : testing::Test {
    test::TestRuntime runtime;
    VXFile file;
};

// The J methods put the high byte first, the others the low byte: 0x0102 is stored as 1, 2 but
// 0xF102 as 2, 0xF1. A string has a four-byte length in front.
TEST_F(Files, NumbersAndTextsHaveTheirByteOrder) {
    rt::Bytes buffer;
    file.fsWriteUint8(buffer, 0xFE);
    file.fsWriteUint16(buffer, 0xF102);
    file.fsWriteUint16J(buffer, 0x0102);
    file.fsWriteSint32(buffer, -2);
    file.fsWriteUint32J(buffer, 0x81020304);
    file.fsWriteUint64(buffer, 0x8102030405060708);
    file.fsWriteSTDStringJ(buffer, "hi");
    EXPECT_EQ(buffer, (rt::Bytes{0xFE, 2, 0xF1, 1, 2, 0xFE, 0xFF, 0xFF, 0xFF, 0x81, 2, 3,   4,  8,
                                 7,    6, 5,    4, 3, 2,    0x81, 0,    0,    0,    2, 'h', 'i'}));

    // Reads are bounded by m_size, not by the buffer, and writing does not set it.
    file.m_size = file.m_writePos;
    // Despite their names these two do not extend the sign: the results are 254 and 61698, not
    // negative numbers.
    EXPECT_EQ(file.fsReadSint8(buffer), 0xFE);
    EXPECT_EQ(file.fsReadSint16(buffer), 0xF102);
    EXPECT_EQ(file.fsReadUint16J(buffer), 0x0102);
    EXPECT_EQ(file.fsReadSint32(buffer), -2);
    EXPECT_EQ(file.fsReadUint32J(buffer), 0x81020304);
    EXPECT_EQ(file.fsReadUint64(buffer), 0x8102030405060708);
    std::array<char, 2> tooSmall{'x', 'x'};
    // Two chars leave room for one letter and the terminator. The cursor still passes the whole
    // stored text, so the next read would begin in the right place.
    file.fsReadStringJ(buffer, tooSmall);
    EXPECT_THAT(tooSmall, ElementsAre('h', '\0'));
    EXPECT_EQ(file.m_readPos, file.m_size);
}

// One byte is left before m_size, though the buffer goes on. Every read gives 0, but some leave
// the cursor at 5 while others move it by their full width, to 5 + 4 = 9 or 5 + 8 = 13. Callers
// that read on after a failure depend on which.
TEST_F(Files, OnlySomeShortReadsAdvanceTheCursor) {
    const rt::Bytes buffer(16, 0xFF);
    const auto cursorAfter = [&](auto read) {
        file.m_size = 6;
        file.m_readPos = 5;
        EXPECT_FALSE((file.*read)(buffer));
        return file.m_readPos;
    };
    EXPECT_EQ(cursorAfter(&VXFile::fsReadUint16), 5);
    EXPECT_EQ(cursorAfter(&VXFile::fsReadUint16J), 5);
    EXPECT_EQ(cursorAfter(&VXFile::fsReadSint32), 5);
    EXPECT_EQ(cursorAfter(&VXFile::fsReadUint32), 9);
    EXPECT_EQ(cursorAfter(&VXFile::fsReadSint32J), 9);
    EXPECT_EQ(cursorAfter(&VXFile::fsReadUint32J), 9);
    EXPECT_EQ(cursorAfter(&VXFile::fsReadUint64), 13);
    // The cursor is still at 13, beyond m_size, and a read from there gives 0 without moving it.
    EXPECT_EQ(file.fsReadUint8(buffer), 0);
    EXPECT_EQ(file.m_readPos, 13);
}

// Four length bytes and five of text make nine. Length 4 takes "ab\0c", and the text ends at the
// zero, yet the position is 4 + 4 = 8. Length 10 gives nothing but still moves to 14; a negative
// one counts as 0; INT32_MAX stops at INT32_MAX instead of overflowing.
TEST(ByteReader, ALengthFromTheFileIsNeverTrusted) {
    const struct {
        int length;
        std::string_view text;
        int position;
    } cases[]{{2, "ab", 6}, {4, "ab", 8}, {0, "", 4}, {-9, "", 4}, {10, "", 14}, {INT32_MAX, "", INT32_MAX}};
    for (const auto& [length, text, position] : cases) {
        const rt::Bytes data = bigEndianWords({length}, {"ab\0cd", 5});
        ByteReader reader(data);
        EXPECT_EQ(reader.readStringJ(), text) << length;
        EXPECT_EQ(reader.position(), position) << length;

        std::array<std::uint8_t, 2> destination{1, 1};
        // Back to just behind the length. The destination holds two bytes, so a length other than
        // 2 leaves its first byte cleared here, not at its old value 1.
        reader.seek(4);
        reader.readBuff(destination, length);
        EXPECT_EQ(destination[0], length == 2 ? 'a' : 0) << length;
        EXPECT_EQ(reader.position(), position) << length;
    }
}

// Only the folder part of the given path counts: what follows the last slash is dropped. A load
// from resources rewinds the read cursor, and a failed download lookup keeps the size of the last
// load, 8.
TEST_F(Files, ADownloadedFileTakesThePlaceOfThePackagedOne) {
    runtime.assets.add("res/Ani/a.gap", "packaged");
    file.m_readPos = 3;
    EXPECT_EQ(file.loadFileFromRes("a.gap", "res/Ani/ignored"), bytes("packaged"));
    EXPECT_EQ(file.m_readPos, 0);
    EXPECT_FALSE(file.loadFileFromDownloadFolder("a.gap"));
    EXPECT_EQ(file.m_size, 8);
    EXPECT_EQ(file.getFullPath("a.gap"), "res/Ani/a.gap");

    runtime.storage.write("asset_tarn/a.gap", bytes("new"));
    EXPECT_EQ(file.loadFileFromRes("a.gap", "res/Ani/"), bytes("new"));
    EXPECT_EQ(file.getFullPath("a.gap"), "/memory/asset_tarn/a.gap");
    EXPECT_TRUE(file.deleteFileInDownloadFolder(file.getFullPath("a.gap")));
    // The first call has removed the file, so there is nothing left to delete.
    EXPECT_FALSE(file.deleteFileInDownloadFolder(file.m_downloadPath + "a.gap"));
}

// Only the first m_writePos bytes are saved, 120,000 of the 130,000. Reading back sets m_size but
// leaves the read cursor at 4, unlike a load from resources.
TEST_F(Files, ALargeSaveComesBackWholeAndAFailingDiskIsReported) {
    const rt::Bytes buffer(130'000, 7);
    file.m_writePos = 120'000;
    file.m_readPos = 4;
    EXPECT_TRUE(file.writeApplicationData(buffer, "save.dat"));
    EXPECT_EQ(file.readApplicationData("save.dat"), rt::Bytes(120'000, 7));
    EXPECT_EQ(file.m_size, 120'000);
    EXPECT_EQ(file.m_readPos, 4);

    // The disk still works at this point, so it is the name leading out of the folder that is
    // refused.
    EXPECT_FALSE(file.writeApplicationData(buffer, "../settings.json"));
    runtime.storage.setFailing(true);
    EXPECT_FALSE(file.writeApplicationData(buffer, "save.dat"));
}

TEST_F(Files, StringDataIsEmptyForAMissingFileOrAnImpossibleCount) {
    // Six bytes, a four-byte length of 2 and the text "hi". The explicit 12 keeps the zeros from
    // ending the view.
    const std::string_view entry("??????\0\0\0\2hi", 12);
    runtime.assets.add("res/good", bigEndianWords({1, 0}, entry));
    runtime.assets.add("res/boastful", bigEndianWords({2, 0}, entry));
    tagSTRINGDATA data;
    for (const char* bad : {"missing", "boastful"}) {
        // Loaded anew each time, so the count has to fall from 1 to 0 and cannot merely have
        // stayed empty.
        file.loadStringData(data, "good");
        EXPECT_EQ(data.count, 1);
        EXPECT_THAT(data.texts, ElementsAre("hi"));
        file.loadStringData(data, bad);
        EXPECT_EQ(data.count, 0) << bad;
    }
}

// The two functions give different values for the same digits and cannot stand in for each other.
// A negative length counts as no data.
TEST(Checksums, GiveTheStandardCheckValues) {
    const rt::Bytes digits = bytes("123456789");
    EXPECT_EQ(VXFile::crc32(digits), 0xCBF43926);
    EXPECT_EQ(VXFile::crc32(digits.data(), -1), 0u);
    EXPECT_EQ(CCrc32::GetCrc32(digits.data(), digits.size(), 0xFFFFFFFF), 0x0376E6E7u);
}

// Every existing save depends on these bytes.
TEST(Cipher, KeepsItsOutputForEver) {
    // The two capital Ts come out as 0x76 and 0x6E, so a byte's result depends on what came before
    // it, not on its value alone.
    const rt::Bytes plain = bytes("Tarn Tarn");
    EXPECT_EQ(enciphered(plain), (rt::Bytes{0x76, 0xD8, 0x5A, 0x7E, 0x16, 0x6E, 0x8C, 0xF9, 0x28}));
    EXPECT_EQ(CCipher::Hash(plain.data(), plain.size()), 0x715F1BD37EA71A5u);
    EXPECT_EQ(CCipher::Hash(plain.data(), 0), CCipher::defaultState);
}

// Data split after 3 bytes must match one call over all 256, which holds only if the state is
// carried from the first part to the second.
TEST(Cipher, ACallersStateContinuesTheStream) {
    rt::Bytes plain(256);
    std::iota(plain.begin(), plain.end(), 0);
    rt::Bytes data = plain;
    CCipher::State state = CCipher::defaultState;
    CCipher::Encrypt(std::span(data).first(3), &state);
    CCipher::Encrypt(std::span(data).subspan(3), &state);
    EXPECT_EQ(data, enciphered(plain));
    CCipher::Decrypt(data);
    EXPECT_EQ(data, plain);
}

// A record is a little-endian length and the text, enciphered together. "nick" needs five chars
// with its terminator, so a buffer of four gets an empty text. An empty record gives null, a
// damaged one an empty string.
TEST(Cipher, ADamagedStringRecordGivesEmptyText) {
    rt::Bytes record;
    CCipher::EncryptString(record, "nick");
    EXPECT_EQ(record, enciphered({4, 0, 0, 0, 'n', 'i', 'c', 'k'}));
    EXPECT_EQ(CCipher::DecryptString(record), "nick");
    std::array<char, 5> text{};
    EXPECT_STREQ(CCipher::DecryptStr(text, record), "nick");
    EXPECT_STREQ(CCipher::DecryptStr(std::span(text).first(4), record), "");
    EXPECT_EQ(CCipher::DecryptStr(text, {}), nullptr);

    // In turn: too short for the length itself, a length of 2 with one byte behind it, and a
    // length with all bits set.
    for (const rt::Bytes& plain : {rt::Bytes{1, 0, 0}, {2, 0, 0, 0, 'a'}, {0xFF, 0xFF, 0xFF, 0xFF, 'a'}}) {
        EXPECT_EQ(CCipher::DecryptString(enciphered(plain)), "");
        EXPECT_STREQ(CCipher::DecryptStr(text, enciphered(plain)), "");
    }
}

struct Tables : Files {
    // Three rows of two columns. The last row has one text only, for the lookups of a missing one.
    Tables() { runtime.addTable("hero", {{7, -1}, {8, 20}, {8, 30}}, {{"a", "100|200"}, {"c", "x"}, {"e"}}); }

    // Enciphers the contents so that they decipher to exactly these bytes, then loads them without
    // asking for the checksum test.
    bool loadPlain(std::string_view name, rt::Bytes plain) {
        runtime.assets.add("res/Data/" + std::string(name) + ".dat", enciphered(std::move(plain)));
        return table.load(name);
    }

    VXExcel table;
};

TEST_F(Tables, AnswerByRowAndColumn) {
    ASSERT_TRUE(table.load("hero", true));
    EXPECT_EQ(table.getInt(0, 1), -1);
    EXPECT_EQ(table.getInt(2, 1), 30);
    // Two rows have 8 in column 0; the first one wins.
    EXPECT_EQ(table.findRow(0, 8), 1);
    EXPECT_EQ(table.getString(2, 0), "e");
    // A single index counts through the texts row by row: "a", "100|200", "c".
    EXPECT_EQ(table.getString(2), "c");
    EXPECT_EQ(table.getIntInString(0, 1, 1), 200);
    EXPECT_EQ(table.getIntInString(1, 1, 0), 0);
    EXPECT_EQ(table.getCountInString(0, 1), 2);
    EXPECT_EQ(table.getCountInString(2, 1), 0);

    runtime.addStringList("menuString_en", {"one", "2|3"});
    ASSERT_TRUE(table.load("menuString_en"));
    // A list of strings has no columns, so the column passed to a lookup makes no difference.
    EXPECT_EQ(table.m_cols, 0);
    EXPECT_EQ(table.getString(0, 5), "one");
    EXPECT_EQ(table.getStrinInString(1, 0, 1), "3");
    EXPECT_EQ(rt::contentMisses().count(), 0u);
}

// A search that finds nothing, even in a column that does not exist, is no content miss. The
// twelve lookups outside the table raise the count by 8, so not each of them adds one.
TEST_F(Tables, ACellOutsideIsEmptyAndAContentMiss) {
    table.load("hero");
    EXPECT_EQ(table.findRow(0, 9), -1);
    EXPECT_EQ(table.findRow(2, 8), -1);
    EXPECT_EQ(rt::contentMisses().count(), 0u);

    for (const auto& [row, col] : {std::pair(-1, 0), {3, 0}, {1, -1}, {0, 2}}) {
        EXPECT_EQ(table.getInt(row, col), 0);
        EXPECT_EQ(table.getString(row, col), "");
        EXPECT_EQ(table.getCountInString(row, col), 0);
    }
    EXPECT_EQ(rt::contentMisses().count(), 8u);
    EXPECT_EQ(table.getString(3), "");

    runtime.addTable("numbers", {{1}});
    EXPECT_EQ(VXExcel("numbers").getString(0), "");
}

// Too large an index wraps: 4 % 3 = 1 gives "b". A negative one does not count back from the end:
// -4 gives the first piece. A trailing separator makes an empty last piece.
TEST(TablePieces, WrapAround) {
    const std::tuple<std::string_view, int, std::string_view> cases[]{
        {"a|b|c", -4, "a"}, {"a|b|c", 2, "c"},     {"a|b|c", 4, "b"}, {"a||b", 1, ""},
        {"a|", 1, ""},      {"whole", 7, "whole"}, {"", 1, ""}};
    for (const auto& [text, index, piece] : cases)
        EXPECT_EQ(VXExcel::getStringDataInString(text, index), piece) << text << ' ' << index;
}

TEST_F(Tables, GarbageOrAMissingFileEmptiesTheTable) {
    // A negative dimension; 65536 by 65536, whose product wraps to 0 in 32 bits; a huge dimension
    // beside a zero one; and INT32_MAX behind the only cell.
    for (const rt::Bytes& plain : {bigEndianWords({0, 0, -1, 1}), bigEndianWords({0, 0, 65536, 65536}),
                                   bigEndianWords({0, 0, INT32_MAX, 0}), bigEndianWords({0, 0, 1, 1, 5, INT32_MAX})}) {
        // Filled first, so that an empty table afterwards shows the failed load cleared it.
        table.load("hero");
        EXPECT_FALSE(loadPlain("bad", plain));
        EXPECT_TRUE(table.m_rows == 0 && table.m_cells.empty() && table.m_strings.empty());
    }
    EXPECT_FALSE(loadPlain("string_bad", bigEndianWords({0, 0, INT32_MAX})));
    table.load("hero");
    EXPECT_FALSE(table.load("missing"));
    EXPECT_TRUE(table.m_rows == 0 && table.m_cells.empty());
}

// Missing data is tolerated where the declared sizes are plausible: four cells with one stored
// give 5, 0, 0, 0. In the list a length of -1 gives an empty text, and reading goes on with the
// next.
TEST_F(Tables, AShortFileLoadsWithZerosAndEmptyTexts) {
    EXPECT_TRUE(loadPlain("short", bigEndianWords({0, 0, 2, 2, 5})));
    EXPECT_THAT(table.m_cells, ElementsAre(5, 0, 0, 0));
    EXPECT_TRUE(loadPlain("string_short", bigEndianWords({0, 0, 3, -1, 1}, "a")));
    EXPECT_THAT(table.m_strings, ElementsAre("", "a", ""));
}

// Unlike garbage or a missing file, a checksum failure is found before the old contents are given
// up, so the texts of the earlier table can still be read.
TEST_F(Tables, AWrongCrcLeavesTheTableAsItWas) {
    table.load("hero");
    rt::Bytes damaged = test::stringList({"text"});
    // One flipped bit in the finished file is enough; the other case is only two bytes long.
    damaged.back() ^= 1;
    for (const rt::Bytes& stored : {damaged, rt::Bytes{1, 2}}) {
        runtime.assets.add("res/Data/string_en.dat", stored);
        EXPECT_FALSE(table.load("string_en", true));
        EXPECT_EQ(table.getString(0, 1), "100|200");
    }
    EXPECT_NE(table.m_crc, 0u);
}

} // namespace
