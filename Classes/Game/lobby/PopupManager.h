#pragma once

#include "engine/graphics/VXUICanvas.h"

#include <functional>
#include <string>
#include <string_view>

enum class PopupType { Message = 0 };
enum class PopupButtons { Ok, YesNo };

// The one modal message box, above every screen.
// TODO(#6): its look, its fade, the other types and the second button's action.
class PopupManager : public VXUICanvas {
public:
    static PopupManager* Instance();

    // Also forgets the previous popup's action.
    void setPopup(PopupType type, PopupButtons buttons, std::string_view message);
    // Runs after the first button has closed the box.
    void setButtonAction0(std::function<void()> action, bool oneShot);

    void paint() override;
    void doButton0();
    void doButton1();

    bool m_visible = false;
    std::string m_message;
    std::string m_label0;
    std::string m_label1;

private:
    PopupButtons m_buttons = PopupButtons::Ok;
    std::function<void()> m_action0;
    bool m_oneShot0 = false;
};
