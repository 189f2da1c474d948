/*
 * Replaces substrings and turns UTF-8 into UTF-16 code units. The decoder takes bytes off the
 * front of a view until it is empty, and require throws at the first malformed one, so no partial
 * result gets out.
 */
#include "engine/core/VXUtil.h"

#include <bit>
#include <stdexcept>

namespace {

constexpr char32_t highSurrogates = 0xD800;
constexpr char32_t lowSurrogates = 0xDC00;
constexpr char32_t lastSurrogate = 0xDFFF;
constexpr char32_t firstPairedCodePoint = 0x10000;
constexpr char32_t lastCodePoint = 0x10FFFF;
constexpr int bitsPerSurrogate = 10;
constexpr int bitsPerContinuation = 6;
constexpr int longestSequence = 4;

void require(bool wellFormed) {
    if (!wellFormed)
        throw std::logic_error("not a UTF-8 string");
}

// A byte's leading ones say what it is: none for ASCII, one for a continuation, else the length of its sequence.
struct Utf8Byte {
    int leadingOnes = 0;
    char32_t payload = 0;
};

Utf8Byte takeByte(std::string_view& text) {
    require(!text.empty());
    const auto byte = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // 0xEA has three leading ones, so it opens a sequence of three bytes with the payload 0x0A.
    const int ones = std::countl_one(byte);
    return {ones, byte & (0xFFu >> ones)};
}

char32_t takeCodePoint(std::string_view& text) {
    auto [length, codePoint] = takeByte(text);
    // ASCII has length 0 and skips the loop. A length of 1 is a continuation byte without a lead.
    require(length != 1 && length <= longestSequence);
    for (int i = 1; i < length; ++i) {
        const Utf8Byte next = takeByte(text);
        require(next.leadingOnes == 1);
        codePoint = codePoint << bitsPerContinuation | next.payload;
    }
    require(codePoint < highSurrogates || (codePoint > lastSurrogate && codePoint <= lastCodePoint));
    return codePoint;
}

} // namespace

std::string VXUtil::replaceString(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` would be found at the front forever.
    if (from.empty())
        return std::string(text);
    std::string replaced;
    for (std::size_t found = text.find(from); found != text.npos; found = text.find(from)) {
        replaced.append(text.substr(0, found)).append(to);
        // The view shrinks with each hit, so `found` counts from the end of the previous one.
        text.remove_prefix(found + from.size());
    }
    replaced.append(text);
    return replaced;
}

// Neither view may point into `text`, whose memory is rewritten between searches.
void VXUtil::replaceInPlace(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty())
        return;
    for (std::size_t found = text.find(from); found != text.npos; found = text.find(from, found + to.size()))
        text.replace(found, from.size(), to);
}

std::wstring VXUtil::utf8_to_utf16(std::string_view text) {
    std::wstring units;
    while (!text.empty()) {
        const char32_t codePoint = takeCodePoint(text);
        if (codePoint < firstPairedCodePoint) {
            units += static_cast<wchar_t>(codePoint);
        } else {
            // U+1F600 leaves 0xF600. Its upper bits, 0x3D, give 0xD83D and its lower ten, 0x200,
            // give 0xDE00.
            const char32_t bits = codePoint - firstPairedCodePoint;
            units += static_cast<wchar_t>(highSurrogates + (bits >> bitsPerSurrogate));
            units += static_cast<wchar_t>(lowSurrogates + bits % (1 << bitsPerSurrogate));
        }
    }
    return units;
}

int VXUtil::strLength(std::string_view text) {
    // A character beyond U+FFFF counts as two.
    return static_cast<int>(utf8_to_utf16(text).size());
}
