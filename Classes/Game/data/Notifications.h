#pragma once

// The ids of the device's local notifications.
namespace notification {

inline constexpr int deployGold = 0;
inline constexpr int recruitPoints = 1;
inline constexpr int subwayTickets = 2;
inline constexpr int worldBossTickets = 3;
inline constexpr int firstComeBack = 4; // one for each of three days
inline constexpr int firstDailyReminder = 7;
inline constexpr int firstWorldReminder = 13; // one for each world
inline constexpr int count = 16;

} // namespace notification
