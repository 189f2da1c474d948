#pragma once

#include <array>
#include <cstdint>

// The most-significant-bit-first CRC-32. Saves and tables use the other one, VXFile::crc32.
class CCrc32 {
public:
    static const std::array<std::uint32_t, 256> ms_adwCrc32Table;

    // Continues `crc` over the data, with no initial value or final inversion. The flag has no effect.
    static std::uint32_t GetCrc32(const std::uint8_t* data, unsigned length, std::uint32_t crc, bool flag = false);
};
