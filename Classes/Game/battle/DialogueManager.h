#pragma once

#include "engine/graphics/VXUICanvas.h"

// The kind of the script's current step.
enum class DialogueState { Dialogue = 0, Focus = 1, TimedWait = 2, WaitForAction = 3, Contents = 5, StepStart = 7 };

// Tutorials and dialogue; its state is a DialogueState. TODO(#5): all of it; this is only what the battle calls.
class DialogueManager : public VXUICanvas {
public:
    static DialogueManager* Instance();

    using VXUICanvas::init;
    void init(int /*script*/, bool /*tutorial*/) {}
    void setNextStep() {}

    bool m_tutorialOn = false;
    bool m_pauseBattle = false;
    int m_script = 0;
    int m_row = 0;
};
