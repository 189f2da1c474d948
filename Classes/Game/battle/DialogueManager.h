#pragma once

#include "Game/data/links/BattleLink.h"
#include "engine/core/VXExcel.h"
#include "engine/graphics/Buttons.h"
#include "engine/graphics/SkeletonFace.h"
#include "engine/graphics/VXUICanvas.h"

#include <functional>
#include <optional>
#include <string>

// The kind of the script's current step. Any other waits for setNextStep.
enum class DialogueState { Dialogue = 0, Focus = 1, TimedWait = 2, WaitForAction = 3, Contents = 5, StepStart = 7 };

// Runs a tutorial, or a plain dialogue, over the battle and the lobby: one row of a script table is one step. Its
// state is a DialogueState. The sources are in dialogue/, one for each group.
class DialogueManager : public VXUICanvas {
public:
    using FocusKind = TutorialFocus::Target;
    // The values of m_step.
    enum class BoxPhase { Begin, Opening, Typing, Closing, ChangingSpeaker };
    // The shutters over the lobby during the first tutorial.
    enum class IntroPhase { Dark, LightsOn, Shut, Opening, Gone };

    static constexpr int none = -1;
    // Every other speaker N is the animation "faceN".
    static constexpr int skeletonSpeaker = 0;

    static DialogueManager* Instance();

    // The script (Script.cpp)

    using VXUICanvas::init;
    void init(int script, bool tutorial);
    void setTutorial();
    // Also for the screens that borrow its pointing hand.
    void loadAnimation();
    // The lobby calls it last in its frame, while the tutorial focus is on.
    void paint() override;
    void release() override;
    // For the action that a step waits for. The next one starts with the next paint.
    void setNextStep();
    // Runs when the script ends; init clears it.
    void setPostAction(std::function<void()> action) { m_postAction = std::move(action); }

    void doButtonContinueTutorial();
    void doButtonCancelTutorial();
    void doTutorialCancelFinish();
    void doButtonNext();
    void doNetOkUpateState() { setState(DialogueState::StepStart); }
    void saveTutorialState() {}

    // A tutorial's steps (Steps.cpp)

    // True when the script has ended.
    bool drawTutorial();
    void doButtonShowContents();
    // What the step points at; nothing while that is not on screen.
    std::optional<rt::Rect> focusTarget() const;
    // Darkens all but that rectangle.
    void drawButtonOutsideFillRect(float x, float y, float width, float height);
    void setTutorialActionDuration(float seconds) { m_spotlight = seconds; }

    // The dialogue box and the caption (Box.cpp)

    // True when the box has closed.
    bool drawDialogue();
    void doButtonDialogue();
    void setSpeaker();
    void setFace(int face);
    void showTextInfo();
    void hideTextInfo();
    void drawTextInfo();
    // Where the caption's plate lies; nothing while no caption is up.
    std::optional<rt::Rect> captionArea() const;
    rt::Vec2 captionPoint() const;

    bool m_tutorialOn = false; // popups switch the focus off meanwhile, but not this
    bool m_pauseBattle = false;
    int m_script = 0;
    int m_row = 0; // one ahead while the box shows a line
    VXExcel m_scriptTable;
    VXAnimationInfo* m_dialogueAni = nullptr;

    std::string m_text;
    int m_typed = 0; // bytes
    int m_textLength = 0;
    int m_speaker = 0;
    int m_side = 0; // 0 is the left
    int m_faceVariant = 0;
    int m_shownSpeaker = none;
    int m_shownSide = none;
    bool m_captionShown = false;
    bool m_captionHiding = false;

    FocusKind m_focusKind = FocusKind::Button;
    int m_focusIndex = none;
    float m_spotlight = 0; // 1 is wide open, 0 has closed in on the target
    IntroPhase m_introPhase = IntroPhase::Dark;

private:
    static constexpr int introLayers = 5;

    struct SpeakerColumns {
        int speaker;
        int side;
        int variant;
    };

    SpeakerColumns speakerColumns() const;
    const std::string& rowText() const;
    void loadScript(std::string_view stem);
    void loadFaces();

    bool startStep();
    void enterStep(DialogueState kind);
    void setFocusIndex(int index);
    void drawFocus();
    void drawHand(int row, rt::Vec2 point);
    void procTimedWait();
    void procWaitForAction();
    void drawContents();
    void drawScreenButton(void (DialogueManager::*action)());

    void openBox();
    void drawTyping();
    void closeBox();
    void takeLine();
    void rewindBox();
    bool drawBoxRow(int row, VXTicker& ticker);
    void drawLine(int row, VXTicker& ticker);
    void linkFace(int animationSlot);

    // The first tutorial's built-in parts (FirstTutorial.cpp)
    bool isFirstTutorial() const { return m_script == firstTutorial::script; }
    bool isLevelUpStep() const { return isFirstTutorial() && m_row == firstTutorial::levelUp; }
    static bool hasLevelledUp();
    void stageFirstTutorialRow();
    // True when the row's wait is over.
    bool procFirstTutorialWait();
    void drawMergeHint(int level);
    void setIntroPhase(IntroPhase phase);
    void drawIntro();
    static void finishFirstTutorial();

    std::function<void()> m_postAction;
    std::array<VXTicker, introLayers> m_introTickers;
    VXTicker m_captionTicker;
    float m_handBlend = 0; // from the first zombie of a merge hint to the second
    bool m_contentsClosing = false;

    SkeletonFace m_faceSkeleton;
    bool m_faceSkeletonShown = false;
    int m_faceId = none;
    int m_prevFaceVariant = none;
};

inline DialogueManager& dialogueManager() {
    return *DialogueManager::Instance();
}
