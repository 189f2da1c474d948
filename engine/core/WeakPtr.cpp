/*
 * Keeps the doubly linked list through which a target reaches its watchers, so that linking and
 * unlinking take constant time.
 */
#include "engine/core/WeakPtr.h"

void WeakLink::watch(WeakTarget* target) {
    if (m_target) {
        (m_previous ? m_previous->m_next : m_target->m_first) = m_next;
        if (m_next)
            m_next->m_previous = m_previous;
    }
    m_target = target;
    m_previous = nullptr;
    m_next = target ? target->m_first : nullptr;
    if (m_next)
        m_next->m_previous = this;
    if (target)
        target->m_first = this;
}

void WeakTarget::clearWeakPtrs() {
    // Unlinking the head moves m_first on, which ends the loop.
    while (m_first)
        m_first->watch(nullptr);
}
