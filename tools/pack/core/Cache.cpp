/*
 * Keeps results of slow work in one folder, each in a file named by the SHA-256 of what its key
 * was given. get reads the entry, or runs produce and stores what that gives. A hit also renews
 * the file's time, from which prune tells what has gone unused for seven days.
 */
#include "tools/pack/core/Cache.h"

#include <fmt/format.h>
#include <openssl/sha.h>

#include <array>
#include <chrono>

namespace pack {

namespace {

constexpr std::chrono::days keptFor{7};

} // namespace

// "ab" and "c" are stored as 2:ab1:c, but "a" and "bc" as 1:a2:bc.
CacheKey& CacheKey::add(ByteSpan bytes) {
    // The length keeps ("ab", "c") apart from ("a", "bc").
    fmt::format_to(std::back_inserter(m_inputs), "{}:", bytes.size());
    m_inputs.insert(m_inputs.end(), bytes.begin(), bytes.end());
    return *this;
}

std::string CacheKey::digest() const {
    std::array<std::uint8_t, SHA256_DIGEST_LENGTH> hash{};
    SHA256(m_inputs.data(), m_inputs.size(), hash.data());
    return fmt::format("{:02x}", fmt::join(hash, ""));
}

Bytes Cache::get(const CacheKey& key, const std::function<Bytes()>& produce) const {
    const fs::path file = m_folder / key.digest();
    // An empty entry is what a power cut leaves behind.
    if (std::optional<Bytes> stored = tryReadBytes(file); stored && !stored->empty()) {
        // The bytes are already read, so a failed time update must not fail the build.
        std::error_code ignored;
        fs::last_write_time(file, fs::file_time_type::clock::now(), ignored);
        return std::move(*stored);
    }
    Bytes result = produce();
    writeAtomically(file, result);
    return result;
}

void Cache::prune() const {
    const auto oldest = fs::file_time_type::clock::now() - keptFor;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(m_folder, error)) {
        // On failure last_write_time gives the smallest time, which would pass for old; testing
        // the error afterwards keeps such an entry.
        if (entry.last_write_time(error) < oldest && !error)
            fs::remove(entry, error);
    }
}

} // namespace pack
