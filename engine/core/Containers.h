#pragma once

#include <cstddef>
#include <iterator>

// The element at an index, which may be an enum; null outside the container.
template <typename Container, typename Index>
constexpr auto elementAt(Container& container, Index index) -> decltype(&container[0]) {
    const auto position = static_cast<std::size_t>(index);
    return position < std::size(container) ? &container[position] : nullptr;
}
