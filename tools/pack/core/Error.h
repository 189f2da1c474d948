#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <string>

namespace pack {

// A place in a source file. Line 0 stands for the file as a whole.
struct Location {
    std::string file;
    int line = 0;

    std::string text() const { return line > 0 ? fmt::format("{}:{}", file, line) : file; }
};

// One or more faults in the content, a line for each.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <typename... Args>
[[noreturn]] void fail(const Location& where, fmt::format_string<Args...> format, Args&&... args) {
    throw Error(fmt::format("{}: error: {}", where.text(), fmt::format(format, std::forward<Args>(args)...)));
}

} // namespace pack
