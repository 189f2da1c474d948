#pragma once

#include <string_view>

// What units draw from the animations that they share.

// Rows of the HUD's animation, for Player::showEmoticon.
namespace emoticon {
inline constexpr int alarmed = 90;
inline constexpr int stunned = 91;
inline constexpr int sad = 92;
inline constexpr int happy = 93;
} // namespace emoticon

namespace hudArt {
inline constexpr int timerRow = 0;
inline constexpr int timerFrame = 0;
inline constexpr int timerRing = 0;
inline constexpr int timerNumber = 1;

inline constexpr int largeGaugeRow = 2;
inline constexpr int heroGauge = 0;
inline constexpr int bossGauge = 1;
inline constexpr int smallGaugeRow = 25;
inline constexpr int smallGauge = 3;

inline constexpr int bombBlastRow = 34;
// These two rows are paths: their first object says where a status icon is, how large and how opaque.
inline constexpr int iconPopRow = 37;
inline constexpr int iconRestFrame = 3;
inline constexpr int iconEndRow = 38;
inline constexpr int iconAnchor = 0;

inline constexpr int miniMapRow = 41;
inline constexpr int miniMapStrip = 0;
inline constexpr int gateGauge = 1;
inline constexpr int heroMarker = 2;
inline constexpr int enemyMarker = 3;
inline constexpr int unitMarker = 4;
inline constexpr int bossMarker = 5;
inline constexpr int rescueMarker = 7;

inline constexpr int skillNameRow = 83;
inline constexpr int skillNameText = 1;
inline constexpr int debuffBannerRow = 95;
inline constexpr int buffBannerRow = 96;
inline constexpr int bannerFrame = 0;
inline constexpr int bannerText = 0;
} // namespace hudArt

// Rows of the default hit animation.
namespace hitArt {
inline constexpr int heal = 26;
inline constexpr int freezing = 72;
inline constexpr int frozen = 73;
inline constexpr int thaw = 74;
} // namespace hitArt

namespace shieldArt {
inline constexpr std::string_view name = "hero1_FX";
inline constexpr int shield = 3;
inline constexpr int hit = 4;
inline constexpr int shatter = 5;
} // namespace shieldArt

namespace airStrikeArt {
inline constexpr std::string_view name = "hero2_FX";
inline constexpr int flight = 4;
} // namespace airStrikeArt

namespace stormArt {
inline constexpr std::string_view name = "hero6_FX";
inline constexpr int ground = 1;
inline constexpr int strike = 6;
} // namespace stormArt

namespace mergeArt {
inline constexpr std::string_view name = "armybase_fx";
inline constexpr int burst = 31;
inline constexpr int lastHidingFrame = 5; // the new zombie fades in after it
} // namespace mergeArt

// Rows of "common_ui", with one frame for each UnitStat::Face.
namespace faceArt {
inline constexpr int heroes = 2;
inline constexpr int bosses = 24;
} // namespace faceArt

inline constexpr int statusIconRow = 5; // of the glyphs' animation, with one frame for each BuffIcon
inline constexpr int dustRow = 9;       // of a hero's m_effectAni
