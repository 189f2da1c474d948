/*
 * Decodes UTF-8 by hand and leaves the other conversions to iconv, one character per call, so that
 * a failure costs that character alone. The two user-defined rows of CP949 are computed in both
 * directions without iconv, from the same constants, so their characters survive a round trip. A
 * text is cut at its first zero, either by untilZero or because the decoder returns 0 there.
 */
#include "engine/core/text/Charsets.h"

#include <algorithm>
#include <bit>
#include <iconv.h>

namespace {

constexpr char32_t unknown = '?';
constexpr char32_t lastUcs2 = 0xFFFF;
constexpr const char* nativeUcs2 = std::endian::native == std::endian::little ? "UCS-2LE" : "UCS-2BE";

// The two user-defined rows of CP949, which the C library leaves out, lie at the start of the private use area.
constexpr unsigned char userLeads[] = {0xC9, 0xFE};
constexpr int firstTrail = 0xA1;
constexpr int rowLength = 94;
// 0xC9 0xA1 maps to U+E000 and 0xFE 0xA1, one row of 94 further, to U+E05E.
constexpr char16_t firstUserCode = 0xE000;
// A late addition to the code page, which we don't convert.
constexpr char16_t postalMark = 0x327E;
// Room for one converted character, in code units of its target; none needs more.
constexpr std::size_t longestConverted = 4;

constexpr unsigned char continuationMask = 0xC0;
constexpr unsigned char continuationMark = 0x80;
constexpr unsigned char asciiMask = 0x7F;
constexpr int payloadBits = 6;
constexpr unsigned char payloadMask = 0x3F;

class Converter {
public:
    Converter(const char* to, const char* from) : m_iconv(iconv_open(to, from)) {}
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() {
        if (isOpen())
            iconv_close(m_iconv);
    }

    // Empty for a character without a counterpart.
    template <typename To, typename From>
    std::basic_string<To> convertOne(std::basic_string<From> character) {
        To result[longestConverted];
        char* in = reinterpret_cast<char*>(character.data());
        char* out = reinterpret_cast<char*>(result);
        std::size_t inLeft = character.size() * sizeof(From);
        std::size_t outLeft = sizeof result;
        // A positive result from iconv counts characters it could only approximate, so these are
        // dropped like those that fail.
        if (!isOpen() || iconv(m_iconv, &in, &inLeft, &out, &outLeft) != 0)
            return {};
        return {result, (sizeof result - outLeft) / sizeof(To)};
    }

private:
    // iconv_open reports failure as -1, not null. convertOne then yields nothing.
    bool isOpen() const { return m_iconv != reinterpret_cast<iconv_t>(-1); }

    iconv_t m_iconv = nullptr;
};

template <typename Char>
std::basic_string_view<Char> untilZero(std::basic_string_view<Char> text) {
    return text.substr(0, text.find(Char{}));
}

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & continuationMask) == continuationMark;
}

// The lower bounds refuse overlong forms. 0xC0 0x80 would otherwise decode to 0, which Convert
// takes for the end of the text.
bool isAcceptable(char32_t code, int length) {
    constexpr char32_t surrogateEdges[] = {0xD800, 0xDB7F, 0xDB80, 0xDBFF, 0xDC00, 0xDF80, 0xDFFF};
    switch (length) {
    case 2: return code >= 0x80;
    case 3: return code >= 0x800 && code <= 0xFFFD && std::ranges::count(surrogateEdges, code) == 0;
    case 4: return code >= 0x10000 && code <= 0x10FFFF;
    default: return false;
    }
}

// 0 for any other character.
char16_t userDefinedCode(std::string_view character) {
    const auto lead = std::ranges::find(userLeads, static_cast<unsigned char>(character.front()));
    const int column = static_cast<unsigned char>(character.back()) - firstTrail;
    // The size check matters for a lone 0xC9 at the end of a text: it is front and back at once,
    // and would pass as a trail byte too.
    if (character.size() < cp949DoubleByte || lead == std::end(userLeads) || column < 0 || column >= rowLength)
        return 0;
    return static_cast<char16_t>(firstUserCode + (lead - userLeads) * rowLength + column);
}

} // namespace

char32_t XUTF8ToUCS_Convert::utf8codepoint(std::string_view& text) {
    constexpr int longestForm = 6;
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text.front());
    const int length = std::countl_one(lead);
    // On malformed input only this byte is gone, so the bytes after it are read afresh: 0xE0 'A'
    // gives "?" and then "A".
    text.remove_prefix(1);
    if (length == 0)
        return lead;
    // A stray continuation byte has length 1 and an empty tail. It passes the next check and is
    // refused by isAcceptable.
    const std::string_view tail = text.substr(0, length - 1);
    if (length > longestForm || std::ranges::count_if(tail, isContinuation) != length - 1)
        return unknown;
    text.remove_prefix(tail.size());
    // For three bytes the mask is 0x7F >> 3, or 0x0F. 0xEA 0xB0 0x80 gives 0xA, then 0x2B0, then
    // 0xAC00.
    char32_t code = lead & (asciiMask >> length);
    for (const char byte : tail)
        code = code << payloadBits | (byte & payloadMask);
    return isAcceptable(code, length) ? code : unknown;
}

std::u16string XUTF8ToUCS_Convert::Convert(std::string_view utf8) {
    std::u16string result;
    while (const char32_t code = utf8codepoint(utf8))
        result += static_cast<char16_t>(code > lastUcs2 ? unknown : code);
    return result;
}

std::string XUCSToUTF8_Convert::Convert(std::u16string_view ucs2) {
    Converter converter("UTF-8", nativeUcs2);
    std::string result;
    for (const char16_t code : untilZero(ucs2))
        result += converter.convertOne<char>(std::u16string{code});
    return result;
}

std::string XUCSToAnsi_Convert::Convert(std::u16string_view ucs2) {
    Converter converter("CP949", nativeUcs2);
    std::string result;
    for (const char16_t code : untilZero(ucs2)) {
        // U+E05E is 94 places in, so 94 / 94 picks lead 0xFE and 94 % 94 the first trail, 0xA1.
        if (const int user = code - firstUserCode; user >= 0 && user < std::ssize(userLeads) * rowLength)
            result +=
                {static_cast<char>(userLeads[user / rowLength]), static_cast<char>(firstTrail + user % rowLength)};
        else if (code != postalMark)
            result += converter.convertOne<char>(std::u16string{code});
    }
    return result;
}

std::u16string XAnsiToUCS_Convert::Convert(std::string_view cp949) {
    Converter converter(nativeUcs2, "CP949");
    std::u16string result;
    for (cp949 = untilZero(cp949); !cp949.empty(); cp949.remove_prefix(firstCp949Character(cp949).size())) {
        // A lead byte cut off by the end of the text arrives here alone; iconv finds it
        // incomplete, and it is skipped.
        const std::string_view character = firstCp949Character(cp949);
        if (const char16_t user = userDefinedCode(character))
            result += user;
        else
            result += converter.convertOne<char16_t>(std::string(character));
    }
    std::erase(result, postalMark);
    return result;
}
