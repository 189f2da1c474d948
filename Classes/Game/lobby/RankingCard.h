#pragma once

#include "runtime/Geometry.h"

#include <string>
#include <string_view>

class BattleRankingInfo;
class VXExcel;
enum class Stamp;

// What the ranking popups and the hero battle put their lists together from.
namespace rankingCard {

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
