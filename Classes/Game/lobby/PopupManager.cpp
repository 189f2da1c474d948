#include "Game/lobby/PopupManager.h"

#include "content/strings/common.h"
#include "engine/graphics/VXGraphics.h"
#include "runtime/Immortal.h"

namespace {

constexpr TextButtonStyle messageStyle{.size = 0.4f, .boxColor = 0x1c2430};
constexpr TextButtonStyle buttonStyle{.size = 0.5f, .boxColor = 0x3a6ea5, .pressedBoxColor = 0x284c73};
constexpr rt::Vec2 toButtons{0, 160};
constexpr rt::Vec2 toSide{130, 0};

} // namespace

PopupManager* PopupManager::Instance() {
    static rt::Immortal<PopupManager> instance;
    return instance.get();
}

void PopupManager::setPopup(PopupType, PopupButtons buttons, std::string_view message) {
    m_visible = true;
    m_buttons = buttons;
    m_message = message;
    m_label0 = m_graphics->getStrData(buttons == PopupButtons::Ok ? str::common::ok : str::common::yes);
    m_label1 = buttons == PopupButtons::Ok ? "" : m_graphics->getStrData(str::common::no);
    m_action0 = nullptr;
}

void PopupManager::setButtonAction0(std::function<void()> action, bool oneShot) {
    m_action0 = std::move(action);
    m_oneShot0 = oneShot;
}

void PopupManager::paint() {
    if (!m_visible)
        return;
    m_graphics->reSetClip();
    m_graphics->buttonHold(false);
    m_graphics->resetButton();
    m_graphics->setBackButtonAction([this] { doButton1(); });

    const rt::Vec2 center{m_graphics->m_centerX, m_graphics->m_centerY};
    const rt::Vec2 side = m_buttons == PopupButtons::YesNo ? toSide : rt::Vec2{};
    m_graphics->drawButton(m_message, messageStyle, center, {}, {.touchable = false});
    m_graphics->drawButton(m_label0, buttonStyle, center + toButtons - side, [this] { doButton0(); });
    if (m_buttons == PopupButtons::YesNo)
        m_graphics->drawButton(m_label1, buttonStyle, center + toButtons + side, [this] { doButton1(); });
}

void PopupManager::doButton0() {
    doButton1();
    if (const auto action = m_oneShot0 ? std::exchange(m_action0, nullptr) : m_action0)
        action();
}

void PopupManager::doButton1() {
    m_visible = false;
    m_graphics->resetButton();
}
