#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace rt {

// The stand-in for a full-screen video: it shows nothing, and ends on the next frame.
class VideoPlayer {
public:
    enum class Event { Playing, Paused, Stopped, Completed };
    using Listener = std::function<void(Event)>;

    // The listener hears nothing once the player is gone.
    explicit VideoPlayer(Listener listener) : m_listener(std::make_shared<Listener>(std::move(listener))) {}

    void play(std::string_view file);
    void resume();

private:
    std::shared_ptr<Listener> m_listener;
};

} // namespace rt
