#pragma once

#include "engine/graphics/VXUICanvas.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

enum class PopupType { Message, GoldCount, JewelCount, Notice, Menu };
enum class PopupButtons { Ok, YesNo, Three };

// The one modal message box, above every screen. A button's action runs once the box has closed.
class PopupManager : public VXUICanvas {
public:
    static PopupManager* Instance();

    PopupManager();

    // Replaces any open box, and forgets its title, labels and actions: set those afterwards.
    void setPopup(PopupType type, PopupButtons buttons, std::string_view message);
    void setButtonAction0(std::function<void()> action, bool oneShot = true);
    void setButtonAction1(std::function<void()> action, bool oneShot = true);

    // A message with one button, and a question with two.
    void tell(std::string_view message, std::function<void()> onOk = {});
    void ask(std::string_view question, std::function<void()> onYes);
    // Three answers, each with its label; the back key gives the last.
    struct Answer {
        std::string label;
        std::function<void()> action;
    };
    void choose(std::string_view question, std::array<Answer, 3> answers);

    void init() override;
    void paint() override;
    void doButton0() { close(0); }
    void doButton1() { close(1); }
    void setHide() { close(m_pressed); }

    bool m_visible = false;
    std::string m_title;
    std::string m_message;
    std::string m_label0;
    std::string m_label1;
    std::string m_label2;
    int m_number = 0;

private:
    enum class Step { Shown, Closing };

    struct ButtonAction {
        std::function<void()> run;
        bool oneShot = false;
    };

    void drawBody();
    void drawMessage();
    float messageScale() const;
    void drawCount(int frame);
    void drawMenuBody(std::string_view title);
    void drawButtons();
    void drawButton(VXAnimationInfo* ani, int row, int frame, int button, int defaultLabel);
    void close(int button);
    void finishClosing();

    PopupType m_type = PopupType::Message;
    PopupButtons m_buttons = PopupButtons::Ok;
    std::array<ButtonAction, 3> m_actions;
    int m_pressed = 0;
    float m_boxScale = 1;
};
