#pragma once

// What the soaks that restart tarn-drive share: the clock as `--clock` takes it, a state as one line, and their
// numbers from the command line.

#include <fmt/format.h>
#include <json/value.h>
#include <json/writer.h>

#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>

namespace soak {

inline std::chrono::seconds parseClock(const std::string& text) {
    std::tm time{};
    strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &time);
    return std::chrono::seconds(timegm(&time));
}

inline std::string formatClock(std::chrono::seconds clock) {
    const std::time_t time = clock.count();
    std::tm parts{};
    gmtime_r(&time, &parts);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                       parts.tm_hour, parts.tm_min, parts.tm_sec);
}

inline std::string oneLine(const Json::Value& value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}

// The whole number at that place of the command line, or the fallback.
inline int argument(int argc, char** argv, int index, int fallback) {
    int value = fallback;
    if (argc > index)
        std::from_chars(argv[index], argv[index] + std::strlen(argv[index]), value);
    return value;
}

} // namespace soak
