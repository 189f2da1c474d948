#include "Game/lobby/LobbyMain.h"

// TODO(#7): all of this file.

void LobbyMain::doShowGuideQuest() {}
void LobbyMain::setGuideQuest() {}
void LobbyMain::drawGuideQuest(bool) {}
void LobbyMain::doButtonGetRewardGuideQuest() {}
void LobbyMain::doButtonGetRewardAllClearGuideQuest() {}
void LobbyMain::doButtonCloseGuideQuest() {}
void LobbyMain::drawGuideQuestPreviewContent(bool) {}
void LobbyMain::doButtonGoGuideQuest(int) {}
void LobbyMain::doButtonSwapGuidePreview() {}
void LobbyMain::doSetButtonSwapGuidePreview(bool) {}
void LobbyMain::doButtonGuideQuestNext(bool) {}
