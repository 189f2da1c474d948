/*
 * Computes a CRC-32 one byte at a time from a table of precomputed remainders.
 */
#include "engine/core/CCrc32.h"

#include <span>

namespace {

constexpr std::array<std::uint32_t, 256> remainders() {
    constexpr std::uint32_t polynomial = 0x04C11DB7;
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
        std::uint32_t remainder = byte << 24;
        // For byte 1 the top bit is reached after seven shifts, so the eighth leaves the
        // polynomial itself in entry 1.
        for (int bit = 0; bit < 8; ++bit)
            remainder = remainder << 1 ^ (remainder >> 31 ? polynomial : 0);
        table[byte] = remainder;
    }
    return table;
}

} // namespace

const std::array<std::uint32_t, 256> CCrc32::ms_adwCrc32Table = remainders();

std::uint32_t CCrc32::GetCrc32(const std::uint8_t* data, unsigned length, std::uint32_t crc, bool) {
    // Empty data returns crc unchanged, and feeding data in pieces gives the same result as
    // feeding it whole.
    for (const std::uint8_t byte : std::span(data, length))
        crc = ms_adwCrc32Table[crc >> 24 ^ byte] ^ crc << 8;
    return crc;
}
