#pragma once

#include "runtime/Bytes.h"

#include <string_view>

// The file loaders as fuzz targets: each loads any bytes, uses all that came of them and frees it again.
// `scripts/soak fuzz` runs them under libFuzzer; the ordinary tests replay seeds and findings.
namespace fuzz {

struct Target {
    void (*run)(rt::ByteView file) = nullptr;
    std::vector<rt::Bytes> (*seeds)() = nullptr;
};

// By the file's extension: "gap", "gid", "pdd" or "dat"; or "packet" or "words".
const Target& target(std::string_view name);

} // namespace fuzz
