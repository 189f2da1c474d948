#pragma once

#include "tools/pack/core/Files.h"

#include <functional>
#include <type_traits>

namespace pack {

template <typename T>
concept Arithmetic = std::is_arithmetic_v<T>;

// A hash of the compiler's own sources.
std::string_view compilerFingerprint();

// Everything that a result depends on. The compiler itself is always a part of it.
class CacheKey {
public:
    explicit CacheKey(std::string_view kind) { add(compilerFingerprint()).add(kind); }

    CacheKey& add(ByteSpan bytes);
    CacheKey& add(std::string_view text) { return add(asBytes(text)); }
    template <Arithmetic Number>
    CacheKey& add(Number number) {
        return add(ByteSpan(reinterpret_cast<const std::uint8_t*>(&number), sizeof number));
    }

    // SHA-256, in hexadecimal.
    std::string digest() const;

private:
    Bytes m_inputs;
};

// Results of slow work, stored by what went into them. Any number of threads and processes may share the folder.
class Cache {
public:
    explicit Cache(fs::path folder) : m_folder(std::move(folder)) {}

    Bytes get(const CacheKey& key, const std::function<Bytes()>& produce) const;
    // Removes what no build has asked for in a long while.
    void prune() const;

private:
    fs::path m_folder;
};

} // namespace pack
