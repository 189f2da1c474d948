#include "runtime/Log.h"

#include "runtime/Immortal.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdlib>

namespace rt::log {

namespace {

// The standard output is left to what a program is asked for, such as the state that a script prints.
struct StandardError {
    StandardError() {
        const char* wanted = std::getenv("TARN_LOG");
        logger.set_level(wanted && std::string_view(wanted) == "debug" ? spdlog::level::debug : spdlog::level::info);
    }

    spdlog::logger logger{"", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
};

} // namespace

void write(Level level, std::string_view line) {
    static Immortal<StandardError> standardError;
    spdlog::logger& logger = standardError->logger;
    switch (level) {
    case Level::Debug: logger.debug(line); break;
    case Level::Info: logger.info(line); break;
    case Level::Warning: logger.warn(line); break;
    case Level::Error: logger.error(line); break;
    }
}

} // namespace rt::log
