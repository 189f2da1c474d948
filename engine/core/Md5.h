#pragma once

#include "runtime/Bytes.h"

#include <memory>
#include <string>

struct evp_md_ctx_st;

// An MD5 digest under way. MD5 tells files apart; it proves nothing about who made them.
struct MD5_CTX {
    std::shared_ptr<evp_md_ctx_st> digest;
};
using md5_state_t = MD5_CTX;
using Md5Digest = std::span<std::uint8_t, 16>;

void MD5Init(MD5_CTX* state);
void MD5Update(MD5_CTX* state, const std::uint8_t* bytes, unsigned count);
void MD5Final(Md5Digest digest, MD5_CTX* state);

// The same three steps. A count of 0 or less feeds nothing.
inline void md5_init(md5_state_t* state) {
    MD5Init(state);
}
inline void md5_append(md5_state_t* state, const std::uint8_t* bytes, int count) {
    MD5Update(state, bytes, count > 0 ? count : 0);
}
inline void md5_finish(md5_state_t* state, Md5Digest digest) {
    MD5Final(digest, state);
}

// 32 lower-case hexadecimal digits.
std::string MD5_DigestString(std::string_view text);
