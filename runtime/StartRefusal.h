#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace rt {

// Why the game cannot start, typed so that the program above can tell the player in their language. what() says it
// in English, for the log.
class StartRefusal : public std::runtime_error {
public:
    enum class Reason { AnotherCopy, UnwritableFolder, Unreadable, InTheWay, NoContent, NoGraphics };

    StartRefusal(Reason reason, std::filesystem::path folder, const std::string& line)
        : std::runtime_error(line), m_reason(reason), m_folder(std::move(folder)) {}

    Reason reason() const { return m_reason; }
    // The folder, or the file, it is about; empty where there is none.
    const std::filesystem::path& folder() const { return m_folder; }

private:
    Reason m_reason;
    std::filesystem::path m_folder;
};

} // namespace rt
