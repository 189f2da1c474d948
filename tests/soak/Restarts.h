#pragma once

// What the soaks that restart tarn-drive share: the clock as `--clock` takes it, and a state as one line.

#include <fmt/format.h>
#include <json/value.h>
#include <json/writer.h>

#include <chrono>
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

} // namespace soak
