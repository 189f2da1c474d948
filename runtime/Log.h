#pragma once

#include <fmt/format.h>

#include <string_view>

// The log, safe on any thread. Keys and tokens must never be passed to it.
namespace rt::log {

// Debug lines are routine, such as each analytics event, and are left out unless TARN_LOG=debug is set.
enum class Level { Debug, Info, Warning, Error };

void write(Level level, std::string_view line);

template <typename... Args>
void debug(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Debug, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <typename... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <typename... Args>
void warning(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <typename... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

} // namespace rt::log
