/*
 * Runs a frame in a fixed order: posted tasks, input, the layer's update, then the storage commit
 * and the report of a failed save. Commits are timed by two clocks that grow with the frames'
 * elapsed seconds, so neither advances while the loop is paused.
 */
#include "runtime/scene/FrameLoop.h"

#include "runtime/FrameQueue.h"
#include "runtime/Services.h"
#include "runtime/scene/Scene.h"
#include "runtime/storage/Storage.h"

#include <utility>

namespace rt {

void FrameLoop::step(float elapsedSeconds) {
    if (m_paused)
        return;
    const std::scoped_lock frame(m_frameGate);
    scene().beginFrame();
    frameQueue().runPosted();
    // Asked before the delivery, which may empty the queue and so hide a single tap.
    if (!m_input.isIdle())
        m_secondsSinceInput = 0;
    if (m_layer) {
        m_input.deliver(*m_layer);
        m_layer->update(elapsedSeconds);
    }
    commitWhenDue(elapsedSeconds);
    reportFailedSave();
}

void FrameLoop::enterBackground() {
    if (std::exchange(m_inBackground, true))
        return;
    const std::scoped_lock frame(m_frameGate);
    m_input.cancelTouches();
    if (m_application)
        m_application->enterBackground();
    // A failure is reported by the first frame after the return.
    storage().flush();
}

void FrameLoop::enterForeground() {
    if (std::exchange(m_inBackground, false) && m_application)
        m_application->enterForeground();
}

void FrameLoop::commitWhenDue(float elapsedSeconds) {
    m_secondsSinceCommit += elapsedSeconds;
    m_secondsSinceInput += elapsedSeconds;
    // With input 59 seconds ago a batch is due after 5 seconds, with input 60 seconds ago only
    // after 30.
    const float interval = m_secondsSinceInput < idleAfterSeconds ? batchSeconds : idleBatchSeconds;
    if (!m_saveDue && m_secondsSinceCommit < interval)
        return;
    storage().commit();
    m_saveDue = false;
    m_secondsSinceCommit = 0;
}

void FrameLoop::reportFailedSave() {
    if (!m_application)
        return;
    if (const auto reason = storage().takeFailure())
        m_application->savingFailed(*reason);
}

} // namespace rt
