#include "Game/lobby/LobbyMain.h"

// TODO(#7): all of this file.

void LobbyMain::doShowReward7Days() {}
void LobbyMain::drawReward7Days(bool) {}
void LobbyMain::drawOneReward7Days(rt::Vec2, int, bool) {}
void LobbyMain::doButtonGetReward7Days(int) {}
void LobbyMain::doButtonHideReward7DaysPopup() {}
void LobbyMain::doShowMainQuest() {}
void LobbyMain::setMainQuestList() {}
void LobbyMain::drawMainQuest(bool) {}
void LobbyMain::drawOneMainQuest(rt::Vec2, QuestInfo&, bool) {}
void LobbyMain::doButtonGetRewardMainQuest(QuestInfo&) {}
void LobbyMain::doShowDailyQuest() {}
void LobbyMain::drawDailyQuest(bool) {}
void LobbyMain::drawOneDailyQuest(rt::Vec2, QuestInfo&, bool) {}
void LobbyMain::doButtonGetRewardDailyQuest(QuestInfo&) {}
