/*
 * Enciphers and deciphers bytes with a 64-bit state that changes after each byte. runStream holds
 * the one loop: it takes a key byte from the state, lets the caller's step handle the data byte,
 * and stirs the plain byte into the state. Since plain bytes drive the state in both directions,
 * encryption and decryption pass through the same states. The string functions put a length before
 * the text and run one stream over both.
 */
#include "engine/core/CCipher.h"

#include "BuildSettings.h"
#include "engine/core/ByteReader.h"
#include "engine/core/ByteWriter.h"

#include <algorithm>

const CCipher::State CCipher::defaultState = build::cipherState;
const std::array<std::uint8_t, 256> CCipher::bShuffle = build::cipherTable;

namespace {

using Byte = std::uint8_t;
using State = CCipher::State;

// Swaps the nibbles and then each pair of bits; it is its own inverse.
Byte scramble(Byte byte) {
    const Byte swapped = byte >> 4 | byte << 4;
    return (swapped << 1 & 0xAA) | (swapped >> 1 & 0x55);
}

Byte keyByte(State state) {
    return CCipher::bShuffle[static_cast<Byte>(state)];
}

State stir(State state, Byte plain) {
    const auto& table = CCipher::bShuffle;
    const Byte s0 = state, s1 = state >> 8, s2 = state >> 16, s3 = state >> 24;
    // Sums and differences wrap modulo 256. n3 builds on the new n0, so n0 must come first.
    const Byte n0 = s0 + table[s1] - plain;
    const Byte n1 = s1 - (s2 ^ table[plain]);
    const Byte n2 = s2 ^ (plain + table[s3]);
    const Byte n3 = s3 + table[plain] - n0;
    // The low half turns left, and the high half takes in what leaves it as well.
    constexpr int halfBits = 32;
    constexpr int turn = 3;
    // State{} widens each byte before the shift; as an int, a large n3 moved up by 24 could turn
    // negative and fill the high half with ones.
    const State stirred = (state >> halfBits << halfBits) | State{n3} << 24 | State{n2} << 16 | State{n1} << 8 | n0;
    // Bits 29 to 31 go round to bits 0 to 2 and, through the 64-bit shift, also reach bits 32 to
    // 34.
    return stirred << turn | (stirred >> (halfBits - turn) & ((1u << turn) - 1));
}

// Runs the stream; `step` handles the byte at an index with its key byte and returns the plain byte.
template <typename Step>
State runStream(int length, State* callersState, Step step) {
    State state = callersState ? *callersState : CCipher::defaultState;
    for (int i = 0; i < length; ++i)
        state = stir(state, step(i, keyByte(state)));
    if (callersState)
        *callersState = state;
    return state;
}

// All the bytes that the record declares, zeros included.
std::string recordText(rt::ByteView record) {
    rt::Bytes plain(record.begin(), record.end());
    CCipher::Decrypt(plain);
    ByteReader reader(plain);
    return std::string(rt::textOf(reader.readBytes(reader.readSint32())));
}

} // namespace

void CCipher::Encrypt(Byte* destination, const Byte* source, int length, State* state) {
    runStream(length, state, [=](int i, Byte key) {
        // Taken before the write, since destination may be the same memory as source and the state
        // needs the plain byte.
        const Byte plain = source[i];
        destination[i] = scramble(plain) ^ key;
        return plain;
    });
}

void CCipher::Decrypt(Byte* destination, const Byte* source, int length, State* state) {
    runStream(length, state, [=](int i, Byte key) { return destination[i] = scramble(source[i] ^ key); });
}

State CCipher::Hash(const Byte* data, int length, State* state) {
    return runStream(length, state, [=](int i, Byte) { return data[i]; });
}

void CCipher::Encrypt(std::span<Byte> bytes, State* state) {
    Encrypt(bytes.data(), bytes.data(), static_cast<int>(bytes.size()), state);
}

void CCipher::Decrypt(std::span<Byte> bytes, State* state) {
    Decrypt(bytes.data(), bytes.data(), static_cast<int>(bytes.size()), state);
}

void CCipher::EncryptString(rt::Bytes& record, std::string_view text) {
    ByteWriter writer;
    writer.writeSint32(static_cast<std::int32_t>(text.size()));
    writer.writeBuff(rt::bytesOf(text));
    record = writer.take();
    Encrypt(record);
}

std::string CCipher::DecryptString(rt::ByteView record) {
    const std::string text = recordText(record);
    return text.substr(0, text.find('\0'));
}

bool CCipher::EncryptStr(std::span<Byte> destination, std::string_view text) {
    rt::Bytes record;
    EncryptString(record, text);
    if (record.size() > destination.size())
        return false;
    std::ranges::copy(record, destination.begin());
    return true;
}

char* CCipher::DecryptStr(std::span<char> destination, rt::ByteView record) {
    if (!record.data() || destination.empty())
        return nullptr;
    const std::string text = recordText(record);
    // The strict comparison leaves room for the terminator: 8 bytes take up to 7 characters, and a
    // longer text becomes empty rather than cut.
    const std::size_t length = text.size() < destination.size() ? text.size() : 0;
    destination[text.copy(destination.data(), length)] = '\0';
    return destination.data();
}
