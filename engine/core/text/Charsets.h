#pragma once

#include <string>
#include <string_view>

// Conversions among UTF-8, UCS-2 and the Korean code page CP949. Every text ends at its first zero, if it has one.

struct XUTF8ToUCS_Convert {
    // Takes one character, and at least one byte, off the text; "?" for a malformed one, 0 at the end.
    static char32_t utf8codepoint(std::string_view& text);
    // What lies beyond U+FFFF becomes "?".
    static std::u16string Convert(std::string_view utf8);
};

struct XUCSToUTF8_Convert {
    static std::string Convert(std::u16string_view ucs2);
};

// These two skip the characters that have no counterpart.
struct XUCSToAnsi_Convert {
    static std::string Convert(std::u16string_view ucs2);
};

struct XAnsiToUCS_Convert {
    static std::u16string Convert(std::string_view cp949);
};

// A CP949 character is one byte, or a lead byte from here on and one more.
inline constexpr unsigned char cp949FirstLead = 0x80;
inline constexpr std::size_t cp949DoubleByte = 2;

// The bytes of the CP949 character that starts the text: two after a lead byte, unless the text ends there.
constexpr std::string_view firstCp949Character(std::string_view text) {
    const bool startsWithLead = !text.empty() && static_cast<unsigned char>(text.front()) >= cp949FirstLead;
    return text.substr(0, startsWithLead ? cp949DoubleByte : 1);
}
