#pragma once

#include <compare>
#include <concepts>
#include <type_traits>

template <typename T>
concept EnumOrInteger = std::is_enum_v<T> || std::integral<T>;

// A state, step or popup number that a base class keeps and each subclass names with an enum of its own. It is set
// from and compared with any enum or integer, and reads as an int:
//
//     setState(State::Loading);
//     if (m_state == State::Loading) ++m_step;
//     switch (m_state.as<State>()) { ... }
class StateId {
public:
    constexpr StateId() = default;
    constexpr StateId(EnumOrInteger auto value) : m_number(static_cast<int>(value)) {}

    constexpr operator int() const { return m_number; }
    template <typename Enum>
    constexpr Enum as() const {
        return static_cast<Enum>(m_number);
    }

    constexpr StateId& operator+=(int steps) { return *this = m_number + steps; }
    constexpr StateId& operator-=(int steps) { return *this = m_number - steps; }
    constexpr StateId& operator++() { return *this += 1; }
    constexpr StateId& operator--() { return *this -= 1; }
    constexpr int operator++(int) { return m_number++; }
    constexpr int operator--(int) { return m_number--; }

    friend constexpr auto operator<=>(StateId, StateId) = default;
    constexpr bool operator==(EnumOrInteger auto value) const { return m_number == static_cast<int>(value); }
    constexpr auto operator<=>(EnumOrInteger auto value) const { return m_number <=> static_cast<int>(value); }

private:
    int m_number = 0;
};
