#pragma once

#include "runtime/Geometry.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

struct SCROLL;
struct VXBUTTON;

namespace drive {

class Session;

// A button, known by the frame that it is drawn from: that holds in every language and wherever the button stands.
struct Look {
    int row = 0;
    int frame = 0;
    std::string_view animation = "menu_unit";

    bool fits(const VXBUTTON& button) const;
};

// Finds buttons and presses them, at a person's pace. Whatever cannot be reached is answered with false.
class Hands {
public:
    using Done = std::function<bool()>;

    explicit Hands(Session& session) : m_session(session) {}

    // A point on each such button that no other covers, in drawing order.
    static std::vector<rt::Vec2> find(const Look& look);
    static bool sees(const Look& look) { return !find(look).empty(); }

    void tapAt(rt::Vec2 point);
    bool tap(const Look& look);
    void tapFirstButton();
    // Scrolls to that row of the list on screen, and finds the last such button in it.
    std::optional<rt::Vec2> reach(const Look& look, int row);
    bool tapInRow(const Look& look, int row);
    // Scrolls on until such a button is in view.
    std::optional<rt::Vec2> seek(const Look& look);
    void holdUntil(rt::Vec2 point, const Done& isDone);
    void drag(rt::Vec2 from, rt::Vec2 to);
    void back();
    // Answers the message box with no, or with OK. The back key would too, but a tutorial switches that off.
    void decline();
    // For a popup to open or close, or a screen to slide in.
    void letSettle();

private:
    // False if the list did not move.
    bool scroll(float distance);
    void pause();

    Session& m_session;
};

} // namespace drive
