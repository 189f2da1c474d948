#include "Game/lobby/LobbyMain.h"

// TODO(#7): all of this file.

void LobbyMain::doShowOption() {}
void LobbyMain::drawOption(bool) {}
void LobbyMain::doButtonSoundEffectOnOff() {}
void LobbyMain::doButtonSoundMusicOnOff() {}
void LobbyMain::doButtonPushNotificationOnOff() {}
void LobbyMain::doButtonZoomIn() {}
void LobbyMain::doButtonJoinNormalUnitInBattle() {}
void LobbyMain::doButtonNormalUnitAutoLineup() {}
void LobbyMain::doButtonShowBattleInfoOnFaceIcon() {}
void LobbyMain::doButtonLowDeviceMode() {}
void LobbyMain::doLowDeviceMode() {}
void LobbyMain::doButtonChangeLanguage(Language) {}
void LobbyMain::doChangeLanguage(Language) {}
void LobbyMain::doHelpMail() {}
void LobbyMain::doButtonSaveDataExport() {}
void LobbyMain::doButtonSaveDataImport() {}
void LobbyMain::doButtonSaveDataImportComplete() {}
