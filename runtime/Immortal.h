#pragma once

#include <utility>

namespace rt {

// Holds a singleton that is never destroyed, so that neither the order of exit nor a worker that is still
// running can meet a dead object:
//
//     static rt::Immortal<VXSound> sound;
//     return sound.get();
template <typename T>
class Immortal {
public:
    template <typename... Args>
    explicit Immortal(Args&&... args) : m_value(std::forward<Args>(args)...) {}
    ~Immortal() {}

    T* get() { return &m_value; }
    T* operator->() { return &m_value; }
    T& operator*() { return m_value; }

private:
    union {
        T m_value;
    };
};

} // namespace rt
