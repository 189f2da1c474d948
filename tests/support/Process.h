#pragma once

#include <poll.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fmt/format.h>
#include <string>
#include <sys/wait.h>
#include <utility>

namespace test {

// A shell command whose output, errors included, can be read while it runs.
class Process {
public:
    explicit Process(const std::string& command)
        : m_output(popen(fmt::format("echo $$; exec env {} 2>&1", command).c_str(), "r")), m_id(std::stoi(readLine())) {
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    ~Process() {
        if (m_output) {
            signal(SIGTERM);
            finish();
        }
    }

    // Empty at the end.
    std::string readLine() {
        char line[4096] = "";
        return std::fgets(line, sizeof line, m_output) ? line : "";
    }

    bool readUntil(std::string_view part) {
        for (std::string line; !(line = readLine()).empty();) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    void signal(int number) const { kill(m_id, number); }
    pid_t id() const { return m_id; }

    // True if it neither writes nor ends in that time, as while it waits for someone.
    bool staysSilentFor(std::chrono::milliseconds time) const {
        pollfd output{.fd = fileno(m_output), .events = POLLIN};
        return poll(&output, 1, static_cast<int>(time.count())) == 0;
    }

    // The exit status, -1 after a signal, and the output that was not read yet.
    std::pair<int, std::string> finish() {
        std::string output;
        for (std::string line; !(line = readLine()).empty();)
            output += line;
        const int status = pclose(std::exchange(m_output, nullptr));
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }

private:
    std::FILE* m_output = nullptr;
    pid_t m_id = 0;
};

} // namespace test
