/*
 * Collects distinct misses under a mutex, so one thread can add while another counts or lists; a
 * repeat is neither stored nor logged.
 */
#include "runtime/ContentMisses.h"

#include "runtime/Immortal.h"
#include "runtime/Log.h"

namespace rt {

void ContentMisses::add(std::string what) {
    const std::scoped_lock lock(m_mutex);
    const auto [entry, isNew] = m_seen.insert(std::move(what));
    if (isNew)
        log::warning("content miss: {}", *entry);
}

std::size_t ContentMisses::count() const {
    const std::scoped_lock lock(m_mutex);
    return m_seen.size();
}

std::vector<std::string> ContentMisses::list() const {
    const std::scoped_lock lock(m_mutex);
    // A copy in the set's sorted order, usable after the lock is gone.
    return {m_seen.begin(), m_seen.end()};
}

ContentMisses& contentMisses() {
    static Immortal<ContentMisses> misses;
    return *misses;
}

} // namespace rt
