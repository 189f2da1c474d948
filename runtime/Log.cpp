#include "runtime/Log.h"

#include <spdlog/spdlog.h>

namespace rt::log {

void write(Level level, std::string_view line) {
    switch (level) {
    case Level::Info: spdlog::info(line); break;
    case Level::Warning: spdlog::warn(line); break;
    case Level::Error: spdlog::error(line); break;
    }
}

} // namespace rt::log
