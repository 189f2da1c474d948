#pragma once

#include "engine/core/StateId.h"
#include "engine/core/VXInteger.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

template <typename T>
concept Enumeration = std::is_enum_v<T>;

// The base of the game's records: a fixed number of big integers, in slots that each subclass names with an enum.
class Stat {
public:
    // A slot's position, from any enum or integer. It is not checked against the count.
    struct Slot {
        constexpr Slot(EnumOrInteger auto slot) : index(static_cast<std::size_t>(slot)) {}

        std::size_t index = 0;
    };

    // One word per slot, and a text; what they mean is up to the subclass.
    std::vector<std::int32_t> m_words;
    std::string m_text;

    Stat() = default;
    explicit Stat(Slot count) { setStat(count); }
    Stat(const Stat&) = default;
    Stat(Stat&&) = default;
    Stat& operator=(const Stat&) = default;
    Stat& operator=(Stat&&) = default;
    virtual ~Stat() = default;

    // Creates the slots and the words, all 0.
    void setStat(Slot count);
    // Takes the slots and the words of another record with as many, but not its text.
    void copyNumbers(const Stat& source) {
        m_values = source.m_values;
        m_words = source.m_words;
    }
    // Zeroes the slots and the words; the text stays.
    void reset();
    int slotCount() const { return static_cast<int>(m_values.size()); }

    VXInteger& get(Slot slot) { return m_values[slot.index]; }
    const VXInteger& get(Slot slot) const { return m_values[slot.index]; }
    // The low 32 bits, for ids, levels, counts and flags.
    int getInt(Slot slot) const { return get(slot).get(); }

    void set(Slot slot, const VXInteger& value) { get(slot).set(value); }
    void set(Slot slot, Enumeration auto value) { get(slot).set(static_cast<std::int64_t>(value)); }
    // Text that is no number leaves the slot as it was.
    void set(Slot slot, const TextLike auto& text) { get(slot).set(text); }
    void add(Slot slot, const VXInteger& amount) { get(slot).add(amount); }

private:
    std::vector<VXInteger> m_values;
};
