/*
 * Edits and draws a text field fed by the shared keyboard entry, which has one owner at a time.
 * Touching the painted box makes it the owner; from then on each paint takes the typed bytes
 * before drawing, so they show in the same frame. A finish byte gives the keyboard up and ends the
 * editing.
 */
#include "engine/graphics/EditBox.h"

#include "engine/graphics/ScopedState.h"
#include "runtime/Services.h"
#include "runtime/scene/FrameLoop.h"

#include <algorithm>

namespace {

constexpr int fieldColor = 0x52448a;
constexpr int placeholderColor = 0xaaaaaa;
constexpr float fontSize = 0.7f;

rt::TextEntry& keyboard() {
    return rt::frameLoop().textEntry();
}

// Every byte of UTF-8 but the continuation bytes, 10xxxxxx, starts a character.
bool startsCharacter(char byte) {
    constexpr unsigned char topTwoBits = 0xC0;
    constexpr unsigned char continuation = 0x80;
    return (static_cast<unsigned char>(byte) & topTwoBits) != continuation;
}

// Cuts at the last byte that starts a character, so a multibyte one goes whole: for the bytes 61
// C3 A9 the search stops at C3 and one byte remains. Empty text stays empty.
void eraseLastCharacter(std::string& text) {
    const auto start = std::find_if(text.rbegin(), text.rend(), startsCharacter);
    text.resize(start == text.rend() ? 0 : text.rend() - start - 1);
}

} // namespace

// The keyboard holds a plain pointer to its owner, which must not outlive the box.
EditBox::~EditBox() {
    if (hasKeyboard())
        keyboard().setOwner(nullptr);
}

bool EditBox::hasKeyboard() const {
    return keyboard().owner() == this;
}

int EditBox::length() const {
    return static_cast<int>(std::ranges::count_if(m_text, startsCharacter));
}

void EditBox::takeTypedText() {
    const std::string typed = keyboard().take();
    if (typed.empty())
        return;
    // Whatever was typed after the finish byte is dropped.
    const auto end = std::ranges::find(typed, rt::TextEntry::finish);
    for (const char byte : std::string_view(typed.begin(), end)) {
        if (byte == rt::TextEntry::erase)
            eraseLastCharacter(m_text);
        else
            m_text += byte;
    }
    // The limit counts characters, not bytes, and trims from the end: with a limit of 3, abcde
    // becomes abc. A limit left at 0 keeps the field empty.
    while (length() > m_layout.maxCharacters)
        eraseLastCharacter(m_text);
    m_delegate.editBoxTextChanged(*this);
    if (end != typed.end()) {
        // Given up before the callbacks, so the delegate sees a box that no longer has the
        // keyboard.
        keyboard().setOwner(nullptr);
        m_delegate.editBoxEditingDidEnd(*this);
        m_delegate.editBoxReturn(*this);
    }
}

void EditBox::paint(VXGraphics* g) {
    if (hasKeyboard())
        takeTypedText();

    const auto [center, size, placeholder, maxCharacters, secret] = m_layout;
    const rt::Rect box{center.x - size.width / 2, center.y - size.height / 2, size.width, size.height};
    const ScopedColor color(g, fieldColor);
    const ScopedFont font(g, fontSize);
    const ScopedClip inside(g, box);
    g->fillRect(box.x, box.y, box.width, box.height);
    // The cursor makes this text non-empty, so the placeholder shows only while the box is empty
    // and lacks the keyboard.
    const std::string shown = (secret ? std::string(length(), '*') : m_text) + (hasKeyboard() ? "|" : "");
    g->setColor(shown.empty() ? placeholderColor : rgb::white);
    g->drawTFTString(shown.empty() ? placeholder : shown, center.x, center.y);
    // The action captures this box, so the box has to live as long as the action can run.
    g->drawEmptyButton(box, [this] {
        keyboard().setOwner(this);
        m_delegate.editBoxEditingDidBegin(*this);
    });
}
