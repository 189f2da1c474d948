#pragma once

#include "runtime/Bytes.h"

#include <array>
#include <string>

// The stream cipher of save files and data tables. It hides bytes from a casual look and detects nothing;
// damage is found by the CRC inside. Its key is a build setting (cmake/Settings.cmake).
class CCipher {
public:
    // Only the low half steers the output; the high half collects the bits that are shifted out.
    using State = std::uint64_t;

    static const State defaultState;
    static const std::array<std::uint8_t, 256> bShuffle;

    CCipher() = delete;

    // Source and destination may be the same. Without a state each call starts from the default one;
    // a given state is updated, so that the next call continues the stream.
    static void Encrypt(std::uint8_t* destination, const std::uint8_t* source, int length, State* state = nullptr);
    static void Decrypt(std::uint8_t* destination, const std::uint8_t* source, int length, State* state = nullptr);
    // The state after the data.
    static State Hash(const std::uint8_t* data, int length, State* state = nullptr);

    // In place.
    static void Encrypt(std::span<std::uint8_t> bytes, State* state = nullptr);
    static void Decrypt(std::span<std::uint8_t> bytes, State* state = nullptr);

    // A string record is a little-endian length and the text, enciphered as one stream from the default state.
    static void EncryptString(rt::Bytes& record, std::string_view text);
    // Empty for a damaged record.
    static std::string DecryptString(rt::ByteView record);
    // False, with nothing written, when the record does not fit.
    static bool EncryptStr(std::span<std::uint8_t> destination, std::string_view text);
    // The terminated text, which is empty when the record is damaged or does not fit. Null for a null record.
    static char* DecryptStr(std::span<char> destination, rt::ByteView record);
};
