#pragma once

#include <array>
#include <cstddef>
#include <memory>

// Slot numbers in drawing order; it never allocates.
template <int Capacity>
class SlotList {
public:
    void clear() { m_count = 0; }
    void add(int slot) { m_slots[m_count++] = slot; }
    int size() const { return m_count; }
    const int* begin() const { return m_slots.data(); }
    const int* end() const { return m_slots.data() + m_count; }

private:
    std::array<int, Capacity> m_slots{};
    int m_count = 0;
};

// A fixed number of slots for short-lived objects. A freed slot keeps its object, with the memory that it holds, for
// the next taker; `T::recycle` makes the object as good as new.
template <typename T, int Capacity>
class SlotPool {
public:
    // The object of the lowest free slot; null when all are taken.
    T* take() {
        for (Slot& slot : m_slots) {
            if (slot.taken)
                continue;
            if (!slot.object)
                slot.object = std::make_unique<T>();
            slot.taken = true;
            return slot.object.get();
        }
        return nullptr;
    }

    // Makes the object of every slot at once, so that no take in the middle of a battle allocates.
    void fill() {
        for (Slot& slot : m_slots) {
            if (!slot.object)
                slot.object = std::make_unique<T>();
        }
    }

    // Null for a free slot.
    T* operator[](int slot) const { return m_slots[slot].taken ? m_slots[slot].object.get() : nullptr; }

    void free(int slot) {
        if (T* object = (*this)[slot]) {
            m_slots[slot].taken = false;
            object->recycle();
        }
    }

    void freeAll() {
        for (int slot = 0; slot < Capacity; ++slot)
            free(slot);
    }

    // Calls visit(slot, object) for every taken slot, lowest first.
    template <typename Visit>
    void forEach(Visit visit) const {
        for (int slot = 0; slot < Capacity; ++slot) {
            if (T* object = (*this)[slot])
                visit(slot, *object);
        }
    }

    // Paints the listed objects and frees those whose paint reports that they have finished. The list is taken by
    // value because a paint may cause it to be rebuilt.
    void paint(SlotList<Capacity> list) {
        for (const int slot : list) {
            if (T* object = (*this)[slot]; object && object->paint())
                free(slot);
        }
    }

    int count() const {
        int taken = 0;
        forEach([&](int, const T&) { ++taken; });
        return taken;
    }

private:
    struct Slot {
        std::unique_ptr<T> object;
        bool taken = false;
    };

    std::array<Slot, Capacity> m_slots;
};
