#pragma once

#include "runtime/Geometry.h"

#include <string>

class EditBox;
class VXGraphics;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;

    virtual void editBoxEditingDidBegin(EditBox&) {}
    virtual void editBoxEditingDidEnd(EditBox&) {}
    virtual void editBoxTextChanged(EditBox&) {}
    virtual void editBoxReturn(EditBox&) {}
};

// One line of text that the player can type into after touching it.
class EditBox {
public:
    struct Layout {
        rt::Vec2 center;
        rt::Size size;
        std::string_view placeholder;
        int maxCharacters = 0;
        bool secret = false;
    };

    EditBox(const Layout& layout, EditBoxDelegate& delegate) : m_layout(layout), m_delegate(delegate) {}
    EditBox(const EditBox&) = delete;
    EditBox& operator=(const EditBox&) = delete;
    ~EditBox();

    // Once a frame: takes what was typed, draws the box and registers it as a button.
    void paint(VXGraphics* g);

    std::string m_text;

private:
    bool hasKeyboard() const;
    int length() const;
    void takeTypedText();

    Layout m_layout;
    EditBoxDelegate& m_delegate;
};
