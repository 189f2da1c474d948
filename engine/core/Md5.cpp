/*
 * Wraps OpenSSL's MD5 in three steps; MD5Init must come first, because it creates the context that
 * the other two use.
 */
#include "engine/core/Md5.h"

#include <array>
#include <fmt/format.h>
#include <openssl/evp.h>

void MD5Init(MD5_CTX* state) {
    // Copies of an MD5_CTX share this context, which is freed with the last of them.
    state->digest = {EVP_MD_CTX_new(), EVP_MD_CTX_free};
    EVP_DigestInit_ex(state->digest.get(), EVP_md5(), nullptr);
}

void MD5Update(MD5_CTX* state, const std::uint8_t* bytes, unsigned count) {
    EVP_DigestUpdate(state->digest.get(), bytes, count);
}

void MD5Final(Md5Digest digest, MD5_CTX* state) {
    EVP_DigestFinal_ex(state->digest.get(), digest.data(), nullptr);
}

std::string MD5_DigestString(std::string_view text) {
    MD5_CTX state;
    std::array<std::uint8_t, Md5Digest::extent> digest{};
    MD5Init(&state);
    MD5Update(&state, rt::bytesOf(text).data(), static_cast<unsigned>(text.size()));
    MD5Final(digest, &state);
    // The format applies to each byte, so 0x0a keeps its leading zero.
    return fmt::format("{:02x}", fmt::join(digest, ""));
}
