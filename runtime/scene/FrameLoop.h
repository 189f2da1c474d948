#pragma once

#include "runtime/scene/Application.h"
#include "runtime/scene/Input.h"
#include "runtime/scene/TextEntry.h"

#include <mutex>

namespace rt {

// What a frame is, apart from when it happens: the window and the scripted player both call `step`.
class FrameLoop {
public:
    // In steady play what the frames save is merged for this long before it goes to the disk, so a kill costs at
    // most this much play and the disk is woken a few times a minute instead of every second.
    static constexpr float batchSeconds = 5;
    // Once nobody has touched the game for a while, batches wait longer, so that the disk can sleep.
    static constexpr float idleAfterSeconds = 60;
    static constexpr float idleBatchSeconds = 30;

    void setApplication(Application* application) { m_application = application; }
    void setLayer(Layer* layer) { m_layer = layer; }
    Layer* layer() const { return m_layer; }

    void setFrameInterval(float seconds) { m_frameInterval = seconds; }
    float frameInterval() const { return m_frameInterval; }

    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }

    // Ends the program after this frame.
    void quit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

    void setKeepScreenOn(bool on) { m_keepScreenOn = on; }
    bool keepsScreenOn() const { return m_keepScreenOn; }

    Input& input() { return m_input; }
    TextEntry& textEntry() { return m_textEntry; }

    // One frame: posted tasks, input, the layer's update, and, once a batch is due, the hand-over of what the frames
    // saved. Nothing while paused.
    void step(float elapsedSeconds);
    // Hands what is saved to the disk at the end of this frame, without waiting for it: for what the player paid
    // for in jewels.
    void saveSoon() { m_saveDue = true; }

    // Tells the application, cancels the touches and waits for the disk. Repeated calls do nothing.
    void enterBackground();
    void enterForeground();

    // Held while a frame, or the trip to the background, changes the game: another thread that saves in an
    // emergency waits for it, so as not to save half a frame.
    std::recursive_timed_mutex& frameGate() { return m_frameGate; }

private:
    void commitWhenDue(float elapsedSeconds);
    void reportFailedSave();

    Application* m_application = nullptr;
    Layer* m_layer = nullptr;
    Input m_input;
    TextEntry m_textEntry;
    float m_frameInterval = 1.0f / 60;
    bool m_paused = false;
    bool m_inBackground = false;
    bool m_quitRequested = false;
    bool m_keepScreenOn = false;
    bool m_saveDue = false;
    float m_secondsSinceCommit = 0;
    float m_secondsSinceInput = 0;
    std::recursive_timed_mutex m_frameGate;
};

} // namespace rt
