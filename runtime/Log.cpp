#include "runtime/Log.h"

#include "runtime/Immortal.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace rt::log {

void write(Level level, std::string_view line) {
    // The standard output is left to what a program is asked for, such as the state that a script prints.
    static Immortal<spdlog::logger> logger("", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    switch (level) {
    case Level::Info: logger->info(line); break;
    case Level::Warning: logger->warn(line); break;
    case Level::Error: logger->error(line); break;
    }
}

} // namespace rt::log
