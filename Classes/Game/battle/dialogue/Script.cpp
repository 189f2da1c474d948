/*
 * Starts, advances and tears down a scripted conversation or tutorial. init resets the playback
 * state and loads the script's table with the faces it names, paint draws one frame per call, and
 * release frees the data once a draw reports the end. m_tutorialOn selects both the table columns
 * and the drawing path, so init sets it before it loads anything.
 */
#include "Game/battle/DialogueManager.h"

#include "Game/battle/dialogue/Stagehand.h"
#include "Game/data/Animations.h"
#include "Game/data/UserDataManager.h"
#include "content/art/dialogue/box.h"
#include "content/tables/dialogue.h"
#include "content/tables/tutorial.h"
#include "engine/graphics/VXGraphics.h"
#include "runtime/Immortal.h"

#include <fmt/format.h>

namespace {

constexpr std::string_view tutorialStem = "tutorial";
constexpr std::string_view dialogueStem = "dialogue";

} // namespace

DialogueManager* DialogueManager::Instance() {
    static rt::Immortal<DialogueManager> instance;
    return instance.get();
}

void DialogueManager::loadAnimation() {
    m_dialogueAni = findOrLoadAnimation(art::dialogue::name);
    m_graphics->lockAni(m_dialogueAni);
}

void DialogueManager::init(int script, bool tutorial) {
    loadAnimation();

    m_prevFaceVariant = m_faceId = m_shownSide = none;
    m_faceSkeleton.release();
    m_faceSkeletonShown = false;
    m_pauseBattle = false;
    m_script = script;
    m_row = 0;
    m_tutorialOn = tutorial;

    if (tutorial) {
        setTutorial();
    } else {
        loadScript(dialogueStem);
        if (Player* hero = stagehand::mainHero(); hero && hero->m_motion == Motion::Walk)
            hero->setMotion(Motion::Idle);
    }

    setState(DialogueState::StepStart);
    m_step = BoxPhase::Begin;
    m_contentsClosing = false;
    rewindBox();
    m_postAction = nullptr;
    setIntroPhase(IntroPhase::Dark);
    m_captionShown = m_captionHiding = false;
}

void DialogueManager::setTutorial() {
    loadScript(tutorialStem);
    m_graphics->m_tutorialFocus = {.on = true};
    if (isFirstTutorial())
        stagehand::logEvent("TUTORIAL_START");
}

void DialogueManager::loadScript(std::string_view stem) {
    // The stem and the script number form the name, so tutorial script 3 asks for the localized
    // name of "tutorial3".
    m_scriptTable.load(localizedTableName(fmt::format("{}{}", stem, m_script)));
    loadFaces();
}

// Walks the whole table up front instead of loading a face when its row comes up. Speaker 7 needs
// the animation "face7"; the skeleton speaker is passed over.
void DialogueManager::loadFaces() {
    for (int row = 0; row < m_scriptTable.m_rows; ++row) {
        if (const int speaker = m_scriptTable.getInt(row, speakerColumns().speaker); speaker != skeletonSpeaker)
            findOrLoadAnimation(stagehand::faceName(speaker));
    }
}

DialogueManager::SpeakerColumns DialogueManager::speakerColumns() const {
    if (m_tutorialOn)
        return {table::tutorial::speaker, table::tutorial::side, table::tutorial::variant};
    return {table::dialogue::speaker, table::dialogue::side, table::dialogue::variant};
}

const std::string& DialogueManager::rowText() const {
    return m_scriptTable.getString(m_row, m_tutorialOn ? table::tutorial::text::line : table::dialogue::text::line);
}

void DialogueManager::paint() {
    if (!(m_tutorialOn ? drawTutorial() : drawDialogue()))
        return;
    release();
    // The action runs after release, so a script it starts keeps its data. It is taken out of the
    // member first, so a new action set during the call is not wiped afterwards.
    if (const auto action = std::exchange(m_postAction, nullptr))
        action();
}

void DialogueManager::release() {
    // The face is unlinked before the loop frees the animations, which it picks by finding the
    // face stem anywhere in their names.
    linkFace(noAniIndex);
    for (int slot = 0; slot < AnimationCache::capacity; ++slot) {
        VXAnimationInfo* ani = m_graphics->m_animations.at(slot);
        if (ani && ani->name.find(stagehand::faceStem) != std::string::npos)
            m_graphics->freeAniData(ani);
    }
    m_faceSkeleton.release();
    m_faceSkeletonShown = false;
    m_tutorialOn = false;
    m_graphics->m_tutorialFocus = {};
    m_scriptTable.release();
    m_graphics->checkLoadedRes();
}

void DialogueManager::setNextStep() {
    ++m_row;
    setState(DialogueState::StepStart);
}

void DialogueManager::doButtonNext() {
    setNextStep();
    setFade(FadeMode::Clear, 0, stagehand::fadeOutSpeed);
}

void DialogueManager::doButtonContinueTutorial() {
    setTutorial();
    setState(DialogueState::StepStart);
}

// Records the script as finished before releasing it. Unlike the normal end in paint, this leaves
// m_postAction unrun.
void DialogueManager::doButtonCancelTutorial() {
    userData().setTutorialFinish(m_script, true);
    userData().m_tutorialCancelled = true;
    release();
}

void DialogueManager::doTutorialCancelFinish() {
    userData().checkTutorial(true);
    userData().m_tutorialCancelled = false;
}
