/*
 * Answers a rating request through the frame queue: first the alert is reported, then the
 * remind-later choice.
 */
#include "runtime/online/ReviewPrompt.h"

#include "runtime/FrameQueue.h"
#include "runtime/Services.h"
#include "runtime/device/Device.h"

void rt::showReviewPrompt(ReviewListener& listener) {
    device().hint("ask for a review");
    frameQueue().post([&listener] {
        listener.onDisplayAlert();
        listener.onRemindLater();
    });
}
