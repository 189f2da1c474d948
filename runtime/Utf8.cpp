/*
 * Decodes, checks, repairs, cuts and writes UTF-8. decodeFront() is the core: isValid(),
 * repaired() and cutAt() walk a text by the length it reports, which is at least one byte even for
 * invalid input, so their loops always end. It finds the first byte's row in a table of leads,
 * then tests the bytes that follow. append() goes the other way, from a character to its bytes.
 */
#include "runtime/Utf8.h"

namespace rt::utf8 {
namespace {

constexpr unsigned char continuationLow = 0x80;
constexpr unsigned char continuationHigh = 0xBF;
constexpr unsigned char continuationMask = 0x3F;
constexpr int bitsPerContinuation = 6;

struct Lead {
    unsigned char first = 0;
    unsigned char last = 0;
    std::size_t length = 0;
    unsigned char payloadMask = 0;
    // The second byte's range, narrower where the wider one would give an overlong form, a surrogate or too much.
    unsigned char secondLow = continuationLow;
    unsigned char secondHigh = continuationHigh;
};

// A byte without a row starts no character: the continuations 0x80 to 0xBF, then 0xC0, 0xC1 and
// 0xF5 to 0xFF.
constexpr Lead leads[] = {
    {0xC2, 0xDF, 2, 0x1F}, {0xE0, 0xE0, 3, 0x0F, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x0F}, {0xED, 0xED, 3, 0x0F, 0x80, 0x9F},
    {0xEE, 0xEF, 3, 0x0F}, {0xF0, 0xF0, 4, 0x07, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x07}, {0xF4, 0xF4, 4, 0x07, 0x80, 0x8F},
};

const Lead* leadOf(unsigned char byte) {
    for (const Lead& lead : leads) {
        if (byte >= lead.first && byte <= lead.last)
            return &lead;
    }
    return nullptr;
}

bool within(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

} // namespace

// The bytes E2 82 AC build up 0x2, then 0x82, then 0x20AC, the euro sign. E2 82 41 fails at its
// third byte with length 2, so the 41 is left to be read next as the letter A.
Decoded decodeFront(std::string_view text) {
    const auto first = static_cast<unsigned char>(text.front());
    if (first < continuationLow)
        return {first, 1, true};
    const Lead* lead = leadOf(first);
    if (!lead)
        return {replacement, 1, false};
    char32_t character = first & lead->payloadMask;
    for (std::size_t place = 1; place < lead->length; ++place) {
        if (place >= text.size())
            return {replacement, place, false};
        const auto byte = static_cast<unsigned char>(text[place]);
        const bool fits = place == 1 ? within(byte, lead->secondLow, lead->secondHigh)
                                     : within(byte, continuationLow, continuationHigh);
        if (!fits)
            return {replacement, place, false};
        character = character << bitsPerContinuation | (byte & continuationMask);
    }
    return {character, lead->length, true};
}

bool isValid(std::string_view text) {
    while (!text.empty()) {
        const Decoded decoded = decodeFront(text);
        if (!decoded.valid)
            return false;
        text.remove_prefix(decoded.length);
    }
    return true;
}

// The character must be one that UTF-8 can hold, since surrogates and values above U+10FFFF are
// not checked here. U+FFFD comes out as EF BF BD.
void append(std::string& text, char32_t character) {
    constexpr char32_t oneByte = 0x80;
    constexpr char32_t twoBytes = 0x800;
    constexpr char32_t threeBytes = 0x10000;
    const auto continuation = [&](int shift) {
        text += static_cast<char>(continuationLow | ((character >> shift) & continuationMask));
    };
    if (character < oneByte) {
        text += static_cast<char>(character);
    } else if (character < twoBytes) {
        text += static_cast<char>(0xC0 | (character >> bitsPerContinuation));
        continuation(0);
    } else if (character < threeBytes) {
        text += static_cast<char>(0xE0 | (character >> (2 * bitsPerContinuation)));
        continuation(bitsPerContinuation);
        continuation(0);
    } else {
        text += static_cast<char>(0xF0 | (character >> (3 * bitsPerContinuation)));
        continuation(2 * bitsPerContinuation);
        continuation(bitsPerContinuation);
        continuation(0);
    }
}

// An invalid stretch of one byte grows to three, so the result can outgrow the space reserved. In
// ED A0 80, an encoded surrogate, the second byte is already out of range, and each of the three
// bytes becomes a U+FFFD of its own.
std::string repaired(std::string_view text) {
    std::string sound;
    sound.reserve(text.size());
    while (!text.empty()) {
        const Decoded decoded = decodeFront(text);
        if (decoded.valid)
            sound.append(text.substr(0, decoded.length));
        else
            append(sound, replacement);
        text.remove_prefix(decoded.length);
    }
    return sound;
}

// With most at 3, an "a" followed by the euro sign would need 1 + 3 = 4 bytes, so just the "a" is
// kept. Invalid stretches count by their length and stay as they are.
std::string_view cutAt(std::string_view text, std::size_t most) {
    std::size_t kept = 0;
    while (kept < text.size()) {
        const std::size_t length = decodeFront(text.substr(kept)).length;
        if (kept + length > most)
            break;
        kept += length;
    }
    return text.substr(0, kept);
}

bool isDefaultIgnorable(char32_t character) {
    struct Span {
        char32_t first, last;
    };
    // Both ends of a span belong to it.
    constexpr Span ignorables[] = {
        {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
        {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
        {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    for (const Span span : ignorables) {
        if (character >= span.first && character <= span.last)
            return true;
    }
    return false;
}

} // namespace rt::utf8
