#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace rt {

// Carries what is typed to the one text box that has the keyboard.
class TextEntry {
public:
    // These two keys arrive among the text.
    static constexpr char erase = '\b';
    static constexpr char finish = '\n';

    // Null gives the keyboard back to the game.
    void setOwner(const void* owner) {
        m_owner = owner;
        m_typed.clear();
    }
    const void* owner() const { return m_owner; }

    void type(std::string_view text) {
        if (m_owner)
            m_typed += text;
    }
    std::string take() { return std::exchange(m_typed, {}); }

private:
    const void* m_owner = nullptr;
    std::string m_typed;
};

} // namespace rt
