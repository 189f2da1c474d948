#include "Game/lobby/LobbyMain.h"

// TODO(#8): all of this file.

void LobbyMain::drawRanking(bool) {}
void LobbyMain::doButtonChageRaking(RankingBoard) {}
void LobbyMain::drawWorldbossRanking(bool) {}
void LobbyMain::doButtonTapWorldbossRanking(int) {}
void LobbyMain::doButtonGetWorldbossRankingReward(int) {}
