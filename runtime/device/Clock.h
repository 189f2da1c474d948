#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace rt {

// Wall-clock time. Safe on any thread.
class Clock {
public:
    virtual ~Clock() = default;

    // Since 1970-01-01 UTC.
    virtual std::chrono::microseconds now() const = 0;
    // How far the local time zone lies east of UTC.
    virtual std::chrono::seconds utcOffset() const = 0;
};

// A clock that moves only when told to, for scripted play and tests.
class ManualClock final : public Clock {
public:
    // Monday, 2027-01-04 09:00:00 UTC.
    static constexpr std::chrono::seconds defaultStart{1'799'053'200};

    std::chrono::microseconds now() const override { return m_now; }
    std::chrono::seconds utcOffset() const override { return m_utcOffset; }

    void set(std::chrono::microseconds now) { m_now = now; }
    void advance(std::chrono::microseconds step) { m_now = now() + step; }
    void setUtcOffset(std::chrono::seconds offset) { m_utcOffset = offset; }

private:
    std::atomic<std::chrono::microseconds> m_now{defaultStart};
    std::atomic<std::chrono::seconds> m_utcOffset{};
};

} // namespace rt
