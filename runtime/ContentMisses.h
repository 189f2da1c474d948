#pragma once

#include <fmt/format.h>

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace rt {

// Requests for a file, row, frame, object, cell, string or sound that the content pack lacks.
// Each is logged once; play tests fail on any. A look-up that may fail by design is no miss.
class ContentMisses {
public:
    void add(std::string what);
    std::size_t count() const;
    std::vector<std::string> list() const;

private:
    mutable std::mutex m_mutex;
    std::set<std::string> m_seen;
};

// The process's one list.
ContentMisses& contentMisses();

template <typename... Args>
void contentMiss(fmt::format_string<Args...> format, Args&&... args) {
    contentMisses().add(fmt::vformat(format, fmt::make_format_args(args...)));
}

} // namespace rt
