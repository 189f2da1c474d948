/*
 * Starts and draws two overlays above the battle, the hero's skill cut-in and the pause menu, and
 * keeps the list of message lines. The cut-in is a small state machine around m_cutInOn: one call
 * starts it, and the upper-layer draw runs it until the bottom animation reports its end. While it
 * lasts the map is dark and the battle slow, so each way out has to pass through endCutIn.
 */
#include "Game/battle/InGameUI.h"

#include "Game/battle/DialogueManager.h"
#include "Game/battle/GameManager.h"
#include "Game/battle/MapManager.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/UnitRows.h"
#include "content/art/game_ui/pause.h"
#include "engine/graphics/ScopedState.h"

namespace {

constexpr float cutInBottomSpeed = 4;
constexpr float cutInWideSpeed = 3;

constexpr float cutInDarkness = 0.8f;
constexpr float darkeningSpeed = 5;
constexpr float clearingSpeed = 0.3f;

namespace button = art::gameUi::pauseButtons;
constexpr std::array stageButtons{button::resumeButton, button::restartButton, button::leaveButton};
constexpr std::array modeButtons{button::resumeButton, button::giveUpButton};
constexpr float buttonSpacing = 250;
constexpr float buttonDrop = 200;

Player* mainHero() {
    const PlayerManager* units = gameManager().m_playerManager.get();
    return units ? units->m_mainHero.get() : nullptr;
}

void fadeMap(FadeMode mode, float target, float speed) {
    if (MapManager* map = gameManager().m_mapManager.get())
        map->setFade(mode, target, 0, speed);
}

} // namespace

void InGameUI::setHeroSkillEffect() {
    // Without a main hero there is nothing to draw, so the map is not darkened and the battle is
    // not slowed.
    if (!mainHero())
        return;
    m_cutInOn = true;
    m_cutInWideTicker.reset(VXTicker::once);
    m_cutInWideTicker.setSpeed(cutInWideSpeed);
    m_cutInBottomTicker.reset(VXTicker::once);
    m_cutInBottomTicker.setSpeed(cutInBottomSpeed);
    fadeMap(FadeMode::Darken, cutInDarkness, darkeningSpeed);
    gameManager().setAnimationSpeed(GameManager::slowMotion);
}

void InGameUI::drawHeroSkillEffectUpLayer() {
    if (!m_cutInOn)
        return;
    const Player* hero = mainHero();
    // The hero can be gone before the cut-in is over. Returning without endCutIn would leave the
    // map dark and the battle in slow motion.
    if (!hero) {
        endCutIn();
        return;
    }
    const ScopedCostume costume(m_graphics, hero->look());
    m_graphics->drawAniCenter(hero->m_ani, heroRow::cutInWide, &m_cutInWideTicker);
    // Only the bottom animation decides when the cut-in ends; the result of the wide one is
    // ignored.
    if (m_graphics->drawAni(hero->m_ani, 0, m_graphics->m_height, heroRow::cutInBottom, &m_cutInBottomTicker))
        endCutIn();
}

void InGameUI::endCutIn() {
    m_cutInOn = false;
    fadeMap(FadeMode::Clear, 0, clearingSpeed);
    gameManager().setAnimationSpeed(1);
}

void InGameUI::drawGamePause() {
    drawFade();
    const BattleMode mode = gameManager().mode();
    const bool isStage = mode == BattleMode::NormalStage || mode == BattleMode::Intro;
    if (isStage)
        m_graphics->drawAniOneFrameCenter(m_gameUiAni, art::gameUi::pausePanel::row, art::gameUi::pausePanel::frame);

    // The two arrays differ in length and so in type, which is why one branch is turned into a
    // span explicitly. The index is what doButtonPause receives: 1 means restart in a stage and
    // give up in the other modes.
    const std::span<const int> frames = isStage ? std::span<const int>(stageButtons) : modeButtons;
    // Centres the row for any number of buttons: three stand at -250, 0 and 250, two at -125 and
    // 125, before scaling.
    const float middle = static_cast<float>(frames.size() - 1) / 2;
    for (int choice = 0; choice < std::ssize(frames); ++choice) {
        const rt::Vec2 offset{(static_cast<float>(choice) - middle) * buttonSpacing, buttonDrop};
        const rt::Vec2 point = rt::Vec2{m_graphics->m_centerX, m_graphics->m_centerY} + offset * m_graphics->m_scale;
        m_graphics->drawButton(m_gameUiAni, button::row, frames[choice], frames[choice], point,
                               [this, choice] { doButtonPause(choice); });
    }
}

void InGameUI::resetMessage() {
    for (GAME_MSG& message : m_messages)
        message = {};
    m_messageCount = 0;
}

void InGameUI::setMessage(int id, std::string_view text) {
    if (dialogueManager().m_tutorialOn)
        return;
    // Searches only the slots in use. When the id is new, the result is the first free slot, or
    // end() if the list is full, in which case the message is dropped.
    auto slot = std::find_if(m_messages.begin(), m_messages.begin() + m_messageCount,
                             [id](const GAME_MSG& message) { return message.id == id; });
    if (slot == m_messages.end())
        return;
    if (slot == m_messages.begin() + m_messageCount)
        ++m_messageCount;
    slot->id = id;
    slot->text = text;
    // Only the first slot is written into the art; the others just keep their text.
    if (slot == m_messages.begin())
        m_graphics->setObjStrAllFrame(m_gameUiAni, art::gameUi::message::row, art::gameUi::message::line, text);
}
