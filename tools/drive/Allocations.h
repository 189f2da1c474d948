#pragma once

#include <cstdint>

namespace drive {

// How often this thread has allocated through `new` or for a big number.
std::uint64_t allocationCount();

} // namespace drive
