/*
 * Answers the Clock interface from the system's clock, keeping no state.
 */
#pragma once

#include "runtime/device/Clock.h"

namespace rt {

class SystemClock final : public Clock {
public:
    std::chrono::microseconds now() const override;
    std::chrono::seconds utcOffset() const override;
};

} // namespace rt
