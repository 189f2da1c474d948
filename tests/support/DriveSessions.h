#pragma once

#include "tests/support/Paths.h"

#include <json/value.h>

#include <string>

namespace test {

// Runs tarn-drive on one data folder, a process each run, as a player's restarts are: a process holds one game, so
// whatever spans a restart is played this way.
class DriveSessions {
public:
    // The state at the script's end; OPTIONS such as "--seed 2" or "--clock …" go to tarn-drive before the script.
    Json::Value run(const std::string& options, const std::string& script);

private:
    TempDir m_folder;
};

} // namespace test
