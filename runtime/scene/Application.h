#pragma once

#include "runtime/Geometry.h"

#include <span>
#include <string_view>

namespace rt {

struct SaveFailure;

// One finger, in design pixels with the origin at the bottom left.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previous; // at its previous event
    Vec2 start;    // where it went down
};

enum class Key { Other, Back, Backspace, Left, Right };

// What receives the frames and the input.
class Layer {
public:
    virtual ~Layer() = default;

    virtual void update(float elapsedSeconds) = 0;

    virtual void onTouchesBegan(std::span<const Touch> touches) = 0;
    virtual void onTouchesMoved(std::span<const Touch> touches) = 0;
    virtual void onTouchesEnded(std::span<const Touch> touches) = 0;
    virtual void onTouchesCancelled(std::span<const Touch> touches) = 0;

    virtual void onKeyPressed(Key key) = 0;
    virtual void onKeyReleased(Key key) = 0;
};

// Bits asked of the GL context; 0 leaves the choice to the driver.
struct ContextAttributes {
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 0;
    int depth = 0;
    int stencil = 0;
    int samples = 0;
};

// The program that the runtime runs.
class Application {
public:
    virtual ~Application() = default;

    virtual ContextAttributes contextAttributes() const = 0;
    // Once, when every service is installed. It gives the frame loop its layer.
    virtual bool launch() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // Once for each spell in which the player's files cannot be written.
    virtual void savingFailed(const SaveFailure& failure) = 0;
};

} // namespace rt
