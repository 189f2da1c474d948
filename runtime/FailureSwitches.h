#pragma once

#include <atomic>

namespace rt {

// Which services of a stand-in tests have made to fail. Safe on any thread.
template <typename Service>
class FailureSwitches {
public:
    void set(Service service, bool failing) {
        if (failing)
            m_failing |= bitOf(service);
        else
            m_failing &= ~bitOf(service);
    }

    bool fails(Service service) const { return (m_failing & bitOf(service)) != 0; }

private:
    static unsigned bitOf(Service service) { return 1u << static_cast<unsigned>(service); }

    std::atomic<unsigned> m_failing = 0;
};

} // namespace rt
