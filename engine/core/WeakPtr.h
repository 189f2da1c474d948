#pragma once

#include <cstddef>

class WeakTarget;

// One entry in a target's list of the pointers that watch it.
class WeakLink {
public:
    WeakLink(const WeakLink&) = delete;
    WeakLink& operator=(const WeakLink&) = delete;

protected:
    WeakLink() = default;
    ~WeakLink() { watch(nullptr); }

    WeakTarget* target() const { return m_target; }
    void watch(WeakTarget* target);

private:
    friend class WeakTarget;

    WeakTarget* m_target = nullptr;
    WeakLink* m_previous = nullptr;
    WeakLink* m_next = nullptr;
};

// Base of whatever a WeakPtr may point to.
class WeakTarget {
public:
    WeakTarget(const WeakTarget&) = delete;
    WeakTarget& operator=(const WeakTarget&) = delete;

    // Makes every WeakPtr to this object null, as its destruction does. For objects that go back into a pool.
    void clearWeakPtrs();

protected:
    WeakTarget() = default;
    ~WeakTarget() { clearWeakPtrs(); }

private:
    friend class WeakLink;

    WeakLink* m_first = nullptr;
};

// A borrowed pointer that turns null when its target goes away. Allocates nothing; frame thread only.
// T need only be complete where a pointer is assigned.
template <typename T>
class WeakPtr : private WeakLink {
public:
    WeakPtr() = default;
    WeakPtr(std::nullptr_t) {}
    WeakPtr(T* object) { *this = object; }
    WeakPtr(const WeakPtr& other) : WeakLink() { *this = other; }

    WeakPtr& operator=(std::nullptr_t) { return point(nullptr, nullptr); }
    WeakPtr& operator=(T* object) { return point(object, object); }
    WeakPtr& operator=(const WeakPtr& other) { return point(other.m_object, other.target()); }

    T* get() const { return target() ? m_object : nullptr; }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    WeakPtr& point(T* object, WeakTarget* base) {
        m_object = object;
        watch(base);
        return *this;
    }

    T* m_object = nullptr;
};
