/*
 * Checks the UTF-8 helpers at the edges of the encoding. One table drives both repair and
 * validation, a round trip ties encoding to decoding, and a last table covers cutting at a byte
 * limit.
 */
#include "runtime/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, EachInvalidStretchBecomesOneReplacement) {
    constexpr std::string_view replaced = "\xef\xbf\xbd";
    struct Case {
        std::string_view bytes;
        std::string repaired;
    };
    // A stretch ends where the next byte cannot continue it. After e2, 82 fits and 'x' does not,
    // so e2 82 gives one replacement; after e0, 80 is already out of range, so e0 80 af gives
    // three.
    const Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
        {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"}, // U+10FFFF, the last
        {"\x80", std::string(replaced)},
        {"a\xc3", "a" + std::string(replaced)},
        {"\xc3(", std::string(replaced) + "("},
        {"\xc0\xaf", std::string(replaced) + std::string(replaced)}, // an overlong '/'
        {"\xe0\x80\xaf", std::string(replaced) + std::string(replaced) + std::string(replaced)},
        {"\xed\xa0\x80", std::string(replaced) + std::string(replaced) + std::string(replaced)}, // a surrogate
        {"\xf4\x90\x80\x80", std::string(replaced) + std::string(replaced) + std::string(replaced) +
                                 std::string(replaced)}, // above U+10FFFF
        {"\xe2\x82x", std::string(replaced) + "x"},      // a character cut short is one stretch
        {"\xf0\x9f\x98", std::string(replaced)},
        {"\xff\xfe", std::string(replaced) + std::string(replaced)},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(rt::utf8::repaired(test.bytes), test.repaired) << test.bytes;
        // Input is valid exactly when repairing it changes nothing, so the table needs no column
        // for validity.
        EXPECT_EQ(rt::utf8::isValid(test.bytes), test.repaired == test.bytes) << test.bytes;
        EXPECT_TRUE(rt::utf8::isValid(test.repaired));
    }
}

TEST(Utf8, DecodesAndWritesEveryLength) {
    // The values sit on both sides of each change in length: 7f takes one byte, 80 and 7ff two,
    // 800 three and 10000 four.
    for (const char32_t character :
         {U'\0', U'A', U'\x7f', U'\x80', U'\x7ff', U'\x800', U'\xfffd', U'\x10000', U'\x10ffff'}) {
        std::string bytes;
        rt::utf8::append(bytes, character);
        const rt::utf8::Decoded decoded = rt::utf8::decodeFront(bytes);
        EXPECT_TRUE(decoded.valid);
        EXPECT_EQ(decoded.character, character);
        EXPECT_EQ(decoded.length, bytes.size());
    }
}

TEST(Utf8, ACutNeverSplitsACharacter) {
    // The literal is split because a hex escape takes in every hex digit after it, and 'c' is one.
    const std::string_view text = "ab\xe2\x82\xac"
                                  "c";
    // The euro sign fills bytes 2 to 4, so limits 3 and 4 fall back to 2.
    const std::pair<std::size_t, std::string_view> cuts[] = {
        {0, ""}, {2, "ab"}, {3, "ab"}, {4, "ab"}, {5, "ab\xe2\x82\xac"}, {99, text}};
    for (const auto& [most, kept] : cuts)
        EXPECT_EQ(rt::utf8::cutAt(text, most), kept) << most;
}

} // namespace
