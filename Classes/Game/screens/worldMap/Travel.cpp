/*
 * Answers the buttons of the world map. A tap on a zone leads to the footer menu, a journey, an
 * offer to open it or a note of its price, depending on where the player is, whether the zone is
 * open and how many keys are held. Opening a zone does not travel there: it starts the animation
 * that the map's drawing plays, and a later tap makes the journey. The steps of travelTo depend on
 * their order, since they replace the data under a running battle.
 */
#include "Game/battle/GameManager.h"
#include "Game/data/DataId.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/WorldInfo.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/decks/InfinityBattleInfo.h"
#include "Game/data/decks/WorldBossBattleInfo.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PopupManager.h"
#include "Game/screens/LobbyWorldMap.h"
#include "content/strings/common.h"
#include "content/strings/worlds.h"
#include "engine/core/VXSound.h"

namespace {

// Drops every screen, the map among them.
void travelTo(int world) {
    GameManager& battle = *GameManager::Instance();
    UserDataManager& user = userData();
    // The battle goes first: its units point into the data that is about to be replaced.
    battle.releaseGameRes();
    lobbyRoot().releaseLobbyRes();
    VXSound::Instance()->freeMusic();

    // Comes before changeWorld, while the world being left is still the current one.
    user.m_zombieLab->setAllAuto(false);
    user.changeWorld(world);
    user.m_heroBattle->m_lastFetch = user.m_worldBoss->m_lastFetch = gametime::dayAgo();
    // Read after changeWorld, so that it is the new world's stage, and written before
    // startCurrentStage sets the battle going.
    user.getNowChapter()->currentStage = static_cast<std::int16_t>(user.getInt(UserStat::Stage));
    battle.startCurrentStage();
    // Only now: time away pays nothing while the battle is a subway or a boss fight.
    user.checkOffLine(true);
    lobbyRoot().setState(LobbyState::Loading, true);
}

} // namespace

void LobbyWorldMap::doButtonZoneChange(int world) {
    const ZoneInfo& zone = userData().m_worlds->m_zones[world];
    PopupManager& popup = *PopupManager::Instance();
    if (world == currentWorld()) {
        lobbyMain().doButtonShowFooterMenu();
    } else if (zone.open) {
        // The world's battle goes with it, so a stage result still to settle waits for that first.
        if (!GameManager::Instance()->isStageResultPending())
            travelTo(world);
    } else if (userData().canAfford(Wallet::GoldenKey, zone.keyPrice)) {
        // The question only captures the index; the zone and its price are looked up again once
        // the answer is yes.
        popup.ask(uiText(str::worlds::openQuestion), [this, world] { doButtonZoneOpen(world); });
        popup.m_label0 = uiText(str::common::yes);
        popup.m_label1 = uiText(str::common::no);
    } else {
        popup.tell(uiText(str::worlds::needsKeys, std::to_string(zone.keyPrice)));
    }
}

void LobbyWorldMap::doButtonZoneOpen(int world) {
    UserDataManager& user = userData();
    ZoneInfo& zone = user.m_worlds->m_zones[world];
    // The keys are checked again here, as the balance may have changed since the question was
    // asked. If the payment fails, the zone stays closed and nothing is saved.
    if (!user.pay(Wallet::GoldenKey, zone.keyPrice))
        return;
    zone.open = true;
    user.m_worlds->save();
    // A fresh Opening replaces one still running, whose zone then simply shows as open.
    m_opening = Opening{.world = world};
}

void LobbyWorldMap::doButtonGiveGoldenReward(int keys) {
    lobbyRoot().giveReward(RewardPopup::GoldenKey, item::goldenKey, keys, {});
    WorldInfo& worlds = *userData().m_worlds;
    worlds.m_goldenKeyRewardGiven = true;
    worlds.save();
}

void LobbyWorldMap::doButtonShowhelp() {
    PopupManager& popup = *PopupManager::Instance();
    popup.tell(uiText(str::worlds::help));
    popup.m_title = uiText(str::worlds::helpTitle);
}

void LobbyWorldMap::doButtonSelectMode(Mode mode) {
    // The subway's levels are loaded before the lobby switches to its screen.
    if (mode == Mode::Subway)
        userData().m_subway->loadLevelData();
    lobbyMain().setState(mode == Mode::Subway ? LobbyMenu::Subway : LobbyMenu::WorldBoss);
    lobbyMain().m_selectedEntry.reset();
}

void LobbyWorldMap::doButtonSelectOption(Shortcut shortcut) {
    LobbyMain& lobby = lobbyMain();
    switch (shortcut) {
    case Shortcut::PowerSave: lobby.doButtonHeaderMenu(HeaderButton::PowerSave); break;
    case Shortcut::SevenDayReward: lobby.doShowReward7Days(); break;
    case Shortcut::MainQuests: lobby.doShowMainQuest(); break;
    case Shortcut::DailyQuests: lobby.doShowDailyQuest(); break;
    case Shortcut::GuideQuest: lobby.doShowGuideQuest(); break;
    }
}

void LobbyWorldMap::doButtonRecruit() {
    lobbyMain().setState(LobbyMenu::Recruit);
}
