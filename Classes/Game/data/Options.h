#pragma once

#include <string_view>

// The settings-store keys of the player's data.
namespace option {

inline constexpr std::string_view pushNotification = "PUSH_NOTIFICATION";
inline constexpr std::string_view joinLabUnits = "JOIN_NORMAL_UNIT_IN_BATTLE";
inline constexpr std::string_view autoLineUp = "NORMAL_UNIT_AUTO_LINEUP";
inline constexpr std::string_view showBattleInfo = "SHOW_BATTLE_INFO_ON_FACE_ICON";
inline constexpr std::string_view zoomIn = "ZOOM_IN";
inline constexpr std::string_view autoGenArmy = "AUTOGENARMY";
inline constexpr std::string_view autoHero = "AUTOHERO";
inline constexpr std::string_view loginMarket = "LOGINMARKET";
inline constexpr std::string_view loginType = "LOGIN_TYPE";
// These three are stored as booleans.
inline constexpr std::string_view keepScreenOn = "KEEP_ON_SCREEN";
inline constexpr std::string_view autoContinue = "AUTO_OP_GAMEOVER";
inline constexpr std::string_view autoInventory = "AUTO_OP_INVEN";
inline constexpr std::string_view world = "WORLDMAP_IDX";

// A switch is stored as "ON" or "OFF", and is on until it is first stored.
bool isOn(std::string_view key);
void setOn(std::string_view key, bool on);

} // namespace option

inline constexpr int worldCount = 3;

// The world being played. Anything stored outside 0-2 counts as 0.
int currentWorld();
