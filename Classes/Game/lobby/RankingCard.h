#pragma once

#include "runtime/Geometry.h"

#include <string>
#include <string_view>

class BattleRankingInfo;
class VXExcel;
enum class Stamp;

// What the ranking popups and the hero battle put their lists together from.
namespace rankingCard {

// The room of a rank number, centred on it, in which five digits stand at their own size and a longer rank is drawn
// smaller. On an entry, the rank's middle lies 50 inside the back's left edge and the flag begins 52 to its right:
// the slot keeps clear of the back's rim by 4 and so of the flag by 6.
inline constexpr float rankSlot = 92;
// The same on a squad's entry, whose back begins 48 left of the rank's middle and the name 52 right of it.
inline constexpr float squadRankSlot = 88;

// Rank, flag, name and score.
void drawOwn(const BattleRankingInfo& entry, std::string_view score, rt::Vec2 point);
void drawOther(const BattleRankingInfo& entry, std::string_view score, rt::Vec2 point);
void drawFlag(int country, rt::Vec2 point);
// A dash for a player who has none.
std::string rankText(int rank);

} // namespace rankingCard

// The tables of rewards by rank, whose last row takes every rank that the others leave.
namespace rankingReward {

inline constexpr int none = -1;
inline constexpr float iconScale = 0.5f;

// Whether the rewards are paid at this hour; a popup says so if not.
bool checkOpen();
// The row for that rank, unless the reward has been claimed today.
int claimableRow(const VXExcel& table, int rank, Stamp lastClaim);
std::string ranksText(const VXExcel& table, int row);

} // namespace rankingReward
