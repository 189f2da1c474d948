#pragma once

#include "content/art/game_ui/emoticons.h"
#include "content/art/game_ui/map.h"
#include "content/art/game_ui/units.h"

#include <string_view>

// What units draw from the animations that they share.

// Rows of the HUD's animation, for Player::showEmoticon.
namespace emoticon {
inline constexpr int alarmed = art::gameUi::alarmed::row;
inline constexpr int stunned = art::gameUi::dizzy::row;
inline constexpr int sad = art::gameUi::sad::row;
inline constexpr int happy = art::gameUi::happy::row;
} // namespace emoticon

namespace hudArt {
inline constexpr int timerRow = art::gameUi::timer::row;
inline constexpr int timerFrame = art::gameUi::timer::frame;
inline constexpr int timerRing = art::gameUi::timer::ring;
inline constexpr int timerNumber = art::gameUi::timer::seconds;

inline constexpr int largeGaugeRow = art::gameUi::largeGauge::row;
inline constexpr int heroGauge = art::gameUi::largeGauge::hero;
inline constexpr int bossGauge = art::gameUi::largeGauge::boss;
inline constexpr int smallGaugeRow = art::gameUi::smallGauge::row;
inline constexpr int smallGauge = art::gameUi::smallGauge::unit;

inline constexpr int bombBlastRow = 34;
// These two rows are paths: their first object says where a status icon is, how large and how opaque.
inline constexpr int iconPopRow = art::gameUi::iconPop::row;
inline constexpr int iconRestFrame = 3;
inline constexpr int iconEndRow = art::gameUi::iconEnd::row;
inline constexpr int iconAnchor = art::gameUi::iconPop::anchor;

inline constexpr int miniMapRow = art::gameUi::miniMap::row;
inline constexpr int miniMapStrip = art::gameUi::miniMap::lane;
inline constexpr int gateGauge = art::gameUi::miniMap::gateGauge;
inline constexpr int heroMarker = art::gameUi::miniMap::heroMarker;
inline constexpr int enemyMarker = art::gameUi::miniMap::enemyMarker;
inline constexpr int unitMarker = art::gameUi::miniMap::unitMarker;
inline constexpr int bossMarker = art::gameUi::miniMap::bossMarker;
inline constexpr int rescueMarker = art::gameUi::miniMap::rescueMarker;

inline constexpr int skillNameRow = art::gameUi::skillName::row;
inline constexpr int skillNameText = art::gameUi::skillName::name;
inline constexpr int debuffBannerRow = art::gameUi::debuffBanner::row;
inline constexpr int buffBannerRow = art::gameUi::buffBanner::row;
inline constexpr int bannerFrame = art::gameUi::buffBanner::frame;
inline constexpr int bannerText = art::gameUi::buffBanner::line;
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
