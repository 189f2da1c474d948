/*
 * Turns playback into a device hint and a Completed event on the frame queue.
 */
#include "runtime/device/VideoPlayer.h"

#include "runtime/FrameQueue.h"
#include "runtime/Services.h"
#include "runtime/device/Device.h"

void rt::VideoPlayer::play(std::string_view file) {
    device().hint(std::string("play ").append(file));
    resume();
}

void rt::VideoPlayer::resume() {
    // The weak pointer lets a queued event lapse with the player.
    frameQueue().post([weak = std::weak_ptr(m_listener)] {
        if (const auto listener = weak.lock())
            (*listener)(Event::Completed);
    });
}
