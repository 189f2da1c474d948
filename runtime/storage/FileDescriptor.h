/*
 * Gives an open POSIX descriptor a single owner that closes it on destruction, with moves handing
 * it over, and turns errno into an error code.
 */
#pragma once

#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace rt {

// Call it right after the failing call, since later ones may overwrite errno.
inline std::error_code lastSystemError() {
    return {errno, std::generic_category()};
}

// Owns an open file.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : m_descriptor(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, none)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            close();
            m_descriptor = std::exchange(other.m_descriptor, none);
        }
        return *this;
    }
    ~FileDescriptor() { close(); }

    explicit operator bool() const { return m_descriptor != none; }
    int get() const { return m_descriptor; }

    // Some file systems report a failed write only here.
    std::error_code close() {
        // The member is emptied before the system call, so a second close(), or the destructor
        // afterwards, cannot close a number that was since reused.
        const bool failed = *this && ::close(std::exchange(m_descriptor, none)) != 0;
        return failed ? lastSystemError() : std::error_code();
    }

private:
    static constexpr int none = -1;

    int m_descriptor = none;
};

} // namespace rt
