/*
 * Shows one modal box at a time and runs the action of the button that closed it. setPopup resets
 * everything, then the caller adds actions; tell, ask and choose do both. From then on paint must
 * run each frame: it draws the box and registers its buttons, and a press only starts a short
 * closing phase. When that has run out, finishClosing hides the box and runs the stored action,
 * which may open another box.
 */
#include "Game/lobby/PopupManager.h"

#include "Game/battle/DialogueManager.h"
#include "Game/data/Animations.h"
#include "Game/data/Texts.h"
#include "content/art/menu_unit/question.h"
#include "content/art/popup/box.h"
#include "content/strings/common.h"
#include "engine/core/VXUtil.h"
#include "engine/graphics/ScopedState.h"
#include "runtime/Immortal.h"

namespace {

namespace box = art::popup::box;
namespace menuBox = art::menuUnit::question;

constexpr float dim = 0.7f;
constexpr float dimSpeed = 4;
constexpr float clearSpeed = 10;
constexpr float closeSeconds = 0.15f;
constexpr float messageWidth = 540;
constexpr float messageFontSize = 26.0f / 35; // as box.yaml has it
constexpr float firstLineHalfHeight = 20;
// What the box holds of a message, and how much smaller a longer one may be drawn to fit in it.
constexpr float messageHeight = 262;
constexpr float smallestMessageScale = 0.6f;
constexpr float messageScaleStep = 0.95f;
constexpr int largestPlainNumber = 99'999;

} // namespace

PopupManager* PopupManager::Instance() {
    static rt::Immortal<PopupManager> popups;
    return popups.get();
}

PopupManager::PopupManager() {
    m_mainAni = m_graphics->loadAniData(art::popup::name, m_graphics->m_scale);
    // The pointer is kept and drawn with later without a new lookup, so the animation is locked.
    // The menu's art is instead looked up at each draw.
    m_graphics->lockAni(m_mainAni);
}

void PopupManager::init() {
    setState(0);
    m_step = Step::Shown;
    resetTicker();
    // `close` leaves the scale at 0, which would make the next box invisible.
    m_boxScale = 1;
}

// Replaces a box that is still open, and its actions are dropped without being run. Titles, labels
// and actions have to be set after this call, as it resets them all.
void PopupManager::setPopup(PopupType type, PopupButtons buttons, std::string_view message) {
    init();
    // A tap on a screen without buttons is still pending, and would answer the box unseen.
    m_graphics->resetTouchInfo();
    m_message = message;
    m_type = type;
    m_buttons = buttons;
    m_visible = true;
    setFade(FadeMode::Darken, dim, dimSpeed);
    // An empty title is drawn as "MESSAGE".
    m_title.clear();
    m_label0 = uiText(buttons == PopupButtons::Ok ? str::common::ok : str::common::yes);
    m_label1 = buttons == PopupButtons::Ok ? "" : uiText(str::common::no);
    m_label2.clear();
    m_actions = {};
}

void PopupManager::setButtonAction0(std::function<void()> action, bool oneShot) {
    m_actions[0] = {std::move(action), oneShot};
}

void PopupManager::setButtonAction1(std::function<void()> action, bool oneShot) {
    m_actions[1] = {std::move(action), oneShot};
}

void PopupManager::tell(std::string_view message, std::function<void()> onOk) {
    setPopup(PopupType::Message, PopupButtons::Ok, message);
    setButtonAction0(std::move(onOk));
}

void PopupManager::ask(std::string_view question, std::function<void()> onYes) {
    setPopup(PopupType::Message, PopupButtons::YesNo, question);
    setButtonAction0(std::move(onYes));
}

void PopupManager::choose(std::string_view question, std::array<Answer, 3> answers) {
    setPopup(PopupType::Message, PopupButtons::Three, question);
    std::string* labels[] = {&m_label0, &m_label1, &m_label2};
    for (std::size_t button = 0; button < answers.size(); ++button) {
        *labels[button] = std::move(answers[button].label);
        // Always one-shot, so the action and what it has captured are released once it has run.
        m_actions[button] = {std::move(answers[button].action), true};
    }
}

void PopupManager::paint() {
    if (!m_visible)
        return;
    // A clip left over from the screen below would cut the box.
    m_graphics->reSetClip();
    // Switched off in every frame in which a box is up; finishClosing switches it on again if a
    // tutorial is running.
    m_graphics->m_tutorialFocus.on = false;
    drawFade();
    m_graphics->buttonHold(false);
    // Only the box's own buttons and back action may react.
    m_graphics->resetButton();

    // The box is drawn only while Shown. During the closing 0.15 seconds only the fade is drawn,
    // and no button is registered.
    if (m_step == Step::Shown) {
        const ScopedAniSize size(m_graphics, m_boxScale);
        const ScopedAlpha alpha(m_graphics, m_boxScale);
        drawBody();
        drawButtons();
        return;
    }
    // Or the back key would reach the shell, which would ask to quit over the action that is due.
    m_graphics->setBackButtonAction([] {});
    if ((m_timer -= m_graphics->m_frameTime) < 0)
        finishClosing();
}

void PopupManager::drawBody() {
    const std::string_view title = m_title.empty() ? "MESSAGE" : std::string_view(m_title);
    if (m_type == PopupType::Menu) {
        drawMenuBody(title);
        return;
    }
    m_graphics->setObjStr(m_mainAni, box::row, box::window, box::windowTitle, title);
    m_graphics->drawAniOneFrameCenter(m_mainAni, box::row, box::window);
    // This width also governs the measuring in drawMessage and messageScale, so it has to be set
    // before they are called.
    const ScopedLineWidth wrapped(m_graphics, messageWidth * m_boxScale);
    switch (m_type) {
    case PopupType::GoldCount: drawCount(box::goldCount); break;
    case PopupType::JewelCount: drawCount(box::jewelCount); break;
    default: drawMessage(); break;
    }
}

// A text hangs from its first line, so a longer one is lifted to stay in the middle of the box.
void PopupManager::drawMessage() {
    const bool isTagged = m_message.find('<') != std::string::npos;
    const float scale = isTagged ? 1 : messageScale();
    // Must be in place before the lift is worked out, as the wrapped height depends on the font.
    const ScopedFont font(m_graphics, messageFontSize * scale);
    // At scale 1 a text 100 high is lifted by 100 / 2 - 20 = 30, and one 40 high, a single line,
    // by 0. A message containing '<' is not measured: it keeps full size and is not lifted.
    const float lift =
        isTagged ? 0 : m_graphics->getWrappedStringSize(m_message).height / 2 - firstLineHalfHeight * scale;
    const ScopedAniSize smaller(m_graphics, m_graphics->m_aniState.size * scale);
    m_graphics->drawAniOneObjStr(m_mainAni, m_graphics->m_centerX, m_graphics->m_centerY - lift, box::row, box::message,
                                 box::messageText, m_message);
}

// A message too long for the box is drawn smaller, until it fits.
float PopupManager::messageScale() const {
    float scale = 1;
    // The sizes tried are 1, 0.95, 0.9025 and so on down to about 0.63. If that is still too tall,
    // the next step, about 0.599, ends the loop and is returned without being measured.
    while (scale > smallestMessageScale) {
        const ScopedFont font(m_graphics, messageFontSize * scale);
        if (m_graphics->getWrappedStringSize(m_message).height <= messageHeight)
            break;
        scale *= messageScaleStep;
    }
    return scale;
}

// Both count frames are filled through the gold frame's object indices, so the jewel frame must
// keep its objects in the same order. setPopup does not reset `m_number`, so it has to be set for
// each count box.
void PopupManager::drawCount(int frame) {
    const std::string count = "X" + VXUtil::addComma(m_number, true, largestPlainNumber);
    m_graphics->setObjStr(m_mainAni, box::row, frame, box::goldCountMessage, m_message);
    m_graphics->setObjStr(m_mainAni, box::row, frame, box::goldCountNumber, count);
    m_graphics->drawAniOneFrameCenter(m_mainAni, box::row, frame);
}

void PopupManager::drawMenuBody(std::string_view title) {
    VXAnimationInfo* menu = findOrLoadAnimation(art::menuUnit::name);
    const ScopedLineWidth wrapped(m_graphics, messageWidth * m_boxScale);
    m_graphics->setObjStr(menu, menuBox::row, menuBox::window, menuBox::windowTitle, title);
    m_graphics->setObjStr(menu, menuBox::row, menuBox::window, menuBox::windowMessage, m_message);
    m_graphics->drawAniOneFrameCenter(menu, menuBox::row, menuBox::window);
}

void PopupManager::drawButtons() {
    // The back key answers with the last button shown: 1 for yes and no, 2 for three buttons, 0
    // for a lone OK.
    int backButton = 1;
    if (m_type == PopupType::Menu) {
        VXAnimationInfo* menu = findOrLoadAnimation(art::menuUnit::name);
        drawButton(menu, menuBox::row, menuBox::yesButton, 0, str::common::yes);
        drawButton(menu, menuBox::row, menuBox::noButton, 1, str::common::no);
    } else if (m_buttons == PopupButtons::Three) {
        drawButton(m_mainAni, box::row, box::firstOfThree, 0, str::common::yes);
        drawButton(m_mainAni, box::row, box::secondOfThree, 1, str::common::no);
        drawButton(m_mainAni, box::row, box::thirdOfThree, 2, str::common::no);
        backButton = 2;
    } else if (m_buttons == PopupButtons::Ok || m_type == PopupType::Notice) {
        drawButton(m_mainAni, box::row, box::okButton, 0, str::common::ok);
        backButton = 0;
    } else {
        drawButton(m_mainAni, box::row, box::yesButton, 0, str::common::yes);
        drawButton(m_mainAni, box::row, box::noButton, 1, str::common::no);
    }
    // Registered anew each frame, because paint clears the buttons and the back action before
    // drawing.
    m_graphics->setBackButtonAction([this, backButton] { close(backButton); });
}

void PopupManager::drawButton(VXAnimationInfo* ani, int row, int frame, int button, int defaultLabel) {
    const std::string& label = button == 0 ? m_label0 : button == 1 ? m_label1 : m_label2;
    // The label's object index is that of the OK button for every frame, so all button frames must
    // have their label at that index. The default text stands in for an empty label, as in a Menu
    // box opened with Ok, whose second label is empty.
    m_graphics->setObjStr(ani, row, frame, box::okButtonLabel, label.empty() ? uiText(defaultLabel) : label);
    m_graphics->drawButton(ani, row, frame, frame, {m_graphics->m_centerX, m_graphics->m_centerY},
                           [this, button] { close(button); });
}

// Only records the answer and starts the timer; the action runs later, from finishClosing.
// `button` indexes `m_actions`, so it must be 0 to 2.
void PopupManager::close(int button) {
    m_pressed = button;
    m_step = Step::Closing;
    m_timer = closeSeconds;
    m_boxScale = 0;
    setFade(FadeMode::Clear, 0, clearSpeed);
    // Drops the buttons already registered in this frame, so that a second one cannot answer as
    // well.
    m_graphics->resetButton();
}

void PopupManager::finishClosing() {
    if (DialogueManager::Instance()->m_tutorialOn)
        m_graphics->m_tutorialFocus.on = true;
    // Has to come before the action runs: a box opened by the action sets this to true, and
    // clearing it afterwards would hide that box.
    m_visible = false;
    // The action may open the next box, which replaces the slot that it runs from.
    ButtonAction action = std::exchange(m_actions[m_pressed], {});
    // A button without an action, such as the "no" of `ask`, simply closes the box.
    if (action.run)
        action.run();
    // A reusable action goes back to its slot unless a new box has opened. If the "yes" of one box
    // calls `tell`, slot 0 already holds the new box's action, and putting the old one back would
    // overwrite it.
    if (!action.oneShot && !m_visible)
        m_actions[m_pressed] = std::move(action);
}
