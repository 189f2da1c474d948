/*
 * Checks the text and number helpers against fixed pairs of input and output. The two charset
 * directions run over the same pairs, so a conversion must also find its way back. The word filter
 * is fed with lists built byte by byte in memory, then asked to judge names, find words and
 * replace them.
 */
#include "engine/core/Md5.h"
#include "engine/core/VXFloat.h"
#include "engine/core/text/Charsets.h"
#include "engine/core/text/StringFilter.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

namespace {

TEST(Md5, GivesTheDigestsOfItsRfcWholeOrInPieces) {
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"}};
    for (const auto& [text, expected] : vectors) {
        EXPECT_EQ(MD5_DigestString(text), expected);
        md5_state_t state;
        md5_init(&state);
        for (const std::uint8_t& byte : rt::bytesOf(text)) {
            md5_append(&state, &byte, 1);
            // A negative length must leave the state untouched, or the digest below would differ
            // from the one made in a single call.
            md5_append(&state, &byte, -1);
        }
        std::array<std::uint8_t, 16> digest{};
        md5_finish(&state, digest);
        // Two digits per byte keep leading zeros, such as the 00 in the digest of the empty text.
        EXPECT_EQ(fmt::format("{:02x}", fmt::join(digest, "")), expected);
    }
}

TEST(VXFloat, CountsAndPrints) {
    VXFloat value;
    // The letter b stands for 10^6 and the empty text changes nothing, so (5000000 + 3) / 4 gives
    // 1250000.75.
    value.setNumberWithStrData("5b");
    value.setNumberWithStrData("");
    value.add(VXInteger(3));
    value.div(4.0);
    EXPECT_EQ(value.str(), "1250000.75");
    EXPECT_LT(value.compare(VXFloat("1e30")), 0);
    value.div(0);
    // Dividing by zero gives zero. The point is printed even without decimals, and the zero before
    // it is left out below 1.
    EXPECT_EQ(value.str(), "0.");
    EXPECT_EQ(VXFloat(1200).str(), "1200.");
    EXPECT_EQ(VXFloat(-0.03125).str(), "-.03125");
}

TEST(Charsets, DecodeUtf8AndMarkWhatIsMalformed) {
    // A stray or cut-off byte costs one mark each, whereas a complete but unusable sequence
    // (overlong, surrogate, U+FFFE or above 16 bits) costs one mark in total. A zero byte ends the
    // text.
    const std::pair<std::string_view, std::u16string_view> cases[] = {
        {"aé가", u"aé가"},      {"\x80z", u"?z"},       {"\xEA\xB0", u"??"},          {"\xC0\xAFz", u"?z"},
        {"\xED\xA0\x80", u"?"}, {"\xEF\xBF\xBE", u"?"}, {"\xF0\x9F\x98\x80z", u"?z"}, {"\xF8\x88\x80\x80\x80z", u"?z"},
        {{"a\0b", 3}, u"a"}};
    for (const auto& [utf8, ucs2] : cases)
        EXPECT_EQ(XUTF8ToUCS_Convert::Convert(utf8), ucs2) << utf8;
}

TEST(Charsets, ConvertCp949WithItsExceptions) {
    // The private characters fill two rows of 94 cells, C9 and FE. U+E0BB lies 187 past U+E000,
    // and 187 = 94 + 93, the last cell of the second row.
    const std::pair<std::u16string_view, std::string_view> pairs[] = {
        {u"a가", "a\xB0\xA1"}, {u"갂", "\x81\x41"}, {u"\uE000", "\xC9\xA1"}, {u"\uE0BB", "\xFE\xFE"}};
    for (const auto& [ucs2, cp949] : pairs) {
        EXPECT_EQ(XUCSToAnsi_Convert::Convert(ucs2), cp949);
        EXPECT_EQ(XAnsiToUCS_Convert::Convert(cp949), ucs2);
    }
    // Characters without a counterpart are dropped without a mark, in both directions, and so is a
    // lead byte at the end of the text.
    EXPECT_EQ(XUCSToAnsi_Convert::Convert(u"a\u327E\u0E01b"), "ab");
    EXPECT_EQ(XAnsiToUCS_Convert::Convert("a\xA2\xE8z\xB0"), u"az");
}

class WordFilter : public testing::Test {
protected:
    WordFilter() {
        test::FileBytes words;
        // A count comes first, then for each entry a length and the word, a length and its
        // replacement. The second entry has an empty word and the fourth claims 99 bytes but has
        // 3; neither may spoil the entries before it.
        words.s32({4, 5}).text(" bad ").s32({4}).text("good").s32({0, 1}).text("x");
        words.s32({2}).u8({0xB0, 0xA1}).s32({1}).text("#").s32({99}).text("cut");
        test::FileBytes names;
        names.s32({1, 5}).text("admin");
        filter.LoadData(words.bytes, names.bytes);
    }

    StringFilter filter;
};

TEST_F(WordFilter, ChecksNickNames) {
    using enum StringFilter::NickNameError;
    // Length counts characters, not bytes: seven letters are too long, while the six characters of
    // the last name below pass with 14 bytes of UTF-8.
    const std::pair<std::string_view, StringFilter::NickNameError> faults[] = {
        {"나", TooShort},      {"abcdefg", TooLong}, {"a b", HasSpace},
        {"ab!", BadCharacter}, {"llI", Forbidden},   {"admin", Forbidden}};
    StringFilter::NickNameError error{};
    for (const auto& [name, expected] : faults) {
        EXPECT_FALSE(filter.CheckNickName(name, error, true)) << name;
        EXPECT_EQ(error, expected) << name;
    }
    // With false as the last argument, the list of reserved names is not consulted.
    EXPECT_TRUE(filter.CheckNickName("admin", error, false));
    EXPECT_TRUE(filter.CheckNickName("나다라마7l", error, true));
}

TEST_F(WordFilter, FindsAndReplacesWordsAroundSeparators) {
    EXPECT_FALSE(filter.IsGood("so B.a d", false));
    // A line break between the letters hides the word unless the last argument is true.
    EXPECT_TRUE(filter.IsGood("b\nad", false));
    EXPECT_FALSE(filter.IsGood("b\nad", true));
    // Read as CP949 pairs, B1B0 A1A1 holds the bytes B0A1 across two characters, and 8162 ends in
    // the letter b, followed by "ad".
    EXPECT_TRUE(filter.IsGood("\xB1\xB0\xA1\xA1 \x81\x62\x61\x64 \xB0", true))
        << "a word never starts within a character";
    // Refused for its length alone, as it holds none of the words.
    EXPECT_FALSE(filter.IsGood(std::string(1023, 'a'), true));

    std::string text = "나 B.a.d 가";
    bool changed = false;
    EXPECT_FALSE(filter.ProcessString(text, &changed, true));
    EXPECT_TRUE(changed);
    // The letters of "good" go into the places of B, a and d while the dots stay. The fourth
    // letter lands behind the blank, and the last character becomes #.
    EXPECT_EQ(text, "나 g.o.o d#");
    EXPECT_TRUE(filter.ProcessString(text, &changed, true));
}

} // namespace
