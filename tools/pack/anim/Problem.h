#pragma once

#include "tools/pack/core/Error.h"

namespace pack {

// A fault in the content, found by code that doesn't know the file and line. A caller that does adds them with `at`.
class Problem : public std::runtime_error {
public:
    template <typename... Args>
    explicit Problem(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

template <typename Work>
decltype(auto) at(const Location& where, Work work) {
    try {
        return work();
    } catch (const Problem& problem) {
        fail(where, "{}", problem.what());
    }
}

template <typename Number>
int inRange(std::string_view what, Number value, int least, int most) {
    if (!(static_cast<double>(value) >= least && static_cast<double>(value) <= most))
        throw Problem("{} is {}, but must be from {} to {}", what, value, least, most);
    return static_cast<int>(value);
}

} // namespace pack
