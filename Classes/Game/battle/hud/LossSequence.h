/*
 * Runs the steps shared by the lose screens, at most one per call, with callbacks for what
 * differs. onOpened runs once; onClosing runs on each call after that.
 */
#pragma once

#include "Game/battle/InGameUI.h"

template <class Step>
void InGameUI::stepLoss(auto onBegin, auto onOpened, auto onClosing) {
    switch (m_step.as<Step>()) {
    case Step::Begin:
        onBegin();
        m_step = Step::LoadBanner;
        break;
    case Step::LoadBanner:
        m_step = Step::Opening;
        beginGameOver();
        break;
    case Step::Opening:
        if (drawGameOverOpening()) {
            /* Advanced before the callback, so a step that onOpened sets would stand. */
            m_step = Step::Closing;
            onOpened();
        }
        break;
    case Step::Closing: onClosing(drawGameOverClosing()); break;
    }
}
