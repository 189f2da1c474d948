/*
 * Lists when the hits of an animation row fall and counts them down one at a time: build fills the
 * schedule, advance reports the due hits, and a finished schedule needs rewind before it can run
 * again.
 */
#include "Game/units/AttackInfo.h"

#include "Game/units/Battlefield.h"
#include "engine/graphics/VXAnimationInfo.h"

void ATTACKINFO::build(const VXAnimationInfo* ani, int row) {
    *this = {};
    if (!ani || !ani->findRow(row))
        return;
    m_row = static_cast<std::int8_t>(row);
    for (int frame = 0; frame < ani->frameCount(row); ++frame) {
        if (ani->findFrame(row, frame)->value(FrameValue::AttackType) > 0)
            addHit(*ani, row, frame);
    }
}

void ATTACKINFO::addHit(const VXAnimationInfo& ani, int row, int frame) {
    if (m_hitCount == maxHits)
        return;
    const ANIFRAME* before = ani.findFrame(row, frame - 1);
    m_hitFrame[m_hitCount] = static_cast<std::uint8_t>(frame);
    // A hit falls as its frame begins, which is the end of the frame before it.
    m_hitStart[m_hitCount] = before ? toSeconds(before->end) : 0;
    m_hitTimer[m_hitCount] = m_hitStart[m_hitCount];
    ++m_hitCount;
}

void ATTACKINFO::rewind() {
    m_hitTimer = m_hitStart;
    m_hitIndex = 0;
    m_finished = false;
}

int ATTACKINFO::advance(float seconds, int playedMs) {
    if (m_finished || m_hitCount == 0)
        return noHit;
    m_hitTimer[m_hitIndex] -= seconds;
    if (m_hitTimer[m_hitIndex] >= 0)
        return noHit;

    const int frame = m_hitFrame[m_hitIndex];
    if (++m_hitIndex < m_hitCount) {
        // Measured from the row's clock, so overshoot does not add up: a start of 0.5 s at 300 ms
        // leaves 0.2 s.
        m_hitTimer[m_hitIndex] = m_hitStart[m_hitIndex] - toSeconds(playedMs);
    } else {
        m_finished = true;
        m_hitIndex = 0;
    }
    return frame;
}
