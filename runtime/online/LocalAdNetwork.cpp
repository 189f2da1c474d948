/*
 * Plays the part of an ad network by posting events to the frame queue; the mode decides which
 * ones a load or a video brings, and banner calls bring none.
 */
#include "runtime/online/LocalAdNetwork.h"

#include "runtime/FrameQueue.h"
#include "runtime/Immortal.h"
#include "runtime/Log.h"

#include <array>
#include <utility>

namespace rt {

LocalAdNetwork& adNetwork(AdNetworkId id) {
    static Immortal<std::array<LocalAdNetwork, static_cast<std::size_t>(AdNetworkId::Count)>> networks;
    return networks->at(static_cast<std::size_t>(id));
}

void LocalAdNetwork::load(std::string_view placement) {
    send(isReady(placement) ? AdEvent::Loaded : AdEvent::FailedToLoad, placement);
}

void LocalAdNetwork::showVideo(std::string_view placement) {
    if (!isReady(placement))
        return;
    send(AdEvent::Opened, placement);
    // ClosedEarly passes the check above and misses only this event.
    if (m_mode == Mode::Working)
        send(AdEvent::Rewarded, placement);
    send(AdEvent::Closing, placement);
    send(AdEvent::Closed, placement);
}

void LocalAdNetwork::setBannerShown(std::string_view placement, bool shown) {
    if (std::exchange(m_bannerShown, shown) != shown)
        log::debug("Ad {} is {}", placement, shown ? "shown" : "hidden");
}

void LocalAdNetwork::send(AdEvent event, std::string_view placement) {
    // The name is copied, as the caller's text may be gone when the queue runs this. The listener
    // is looked up only then.
    frameQueue().post([this, event, name = std::string(placement)] {
        if (m_listener)
            m_listener(event, name);
    });
}

} // namespace rt
