#pragma once

// Null unless the leak sanitizer is linked in.
extern "C" [[gnu::weak]] void __lsan_disable();
extern "C" [[gnu::weak]] void __lsan_enable();

namespace rt {

// Display and GL drivers never free some of what they allocate as they start or first draw, and are unloaded before a
// suppression could name them. The leak sanitizer ignores what this thread allocates while one of these lives.
class IgnoreDriverLeaks {
public:
    IgnoreDriverLeaks() {
        if (__lsan_disable)
            __lsan_disable();
    }
    ~IgnoreDriverLeaks() {
        if (__lsan_enable)
            __lsan_enable();
    }
    IgnoreDriverLeaks(const IgnoreDriverLeaks&) = delete;
    IgnoreDriverLeaks& operator=(const IgnoreDriverLeaks&) = delete;
};

} // namespace rt
