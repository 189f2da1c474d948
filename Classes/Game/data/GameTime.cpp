/*
 * Turns clock stamps into signed spans and back, so that a `from` later than `to` gives a negative
 * span, not a huge unsigned one.
 */
#include "Game/data/GameTime.h"

namespace gametime {

Ticks between(const _FILETIME& from, const _FILETIME& to) {
    return Ticks(static_cast<std::int64_t>(app::FileTimeSubtract2ULL(to, from)));
}

Ticks since(const _FILETIME& stamp) {
    return between(stamp, app::FTGetNow());
}

_FILETIME plus(const _FILETIME& stamp, Ticks span) {
    return app::ULL2FT(stamp.ticks() + static_cast<std::uint64_t>(span.count()));
}

_FILETIME dayAgo() {
    return app::FTAddDay(app::FTGetNow(), -1);
}

} // namespace gametime
