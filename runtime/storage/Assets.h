#pragma once

#include "runtime/Bytes.h"

#include <optional>
#include <string_view>

namespace rt {

// The compiled content pack, read-only. Paths are relative to its root, as in "res/Ani/title.gap".
class Assets {
public:
    virtual ~Assets() = default;

    virtual bool exists(std::string_view path) const = 0;
    virtual std::optional<Bytes> read(std::string_view path) const = 0;
};

} // namespace rt
