#pragma once

#include "content/art/armybase_fx/merge.h"
#include "content/art/common_hero/dust.h"
#include "content/art/common_ui/icons.h"
#include "content/art/game_ui/emoticons.h"
#include "content/art/game_ui/map.h"
#include "content/art/game_ui/units.h"
#include "content/art/hero1_FX/shield.h"
#include "content/art/hero2_FX/air_strike.h"
#include "content/art/hero6_FX/storm.h"
#include "content/art/hit_fx/auras.h"
#include "content/art/hit_fx/blasts.h"
#include "content/art/ui_ani/status.h"
#include "runtime/Geometry.h"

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
// The skill tag's plate at size 1, bolt and all, which its name never outgrows.
inline constexpr rt::Size skillPlate{280, 42};
inline constexpr int debuffBannerRow = art::gameUi::debuffBanner::row;
inline constexpr int buffBannerRow = art::gameUi::buffBanner::row;
inline constexpr int bannerFrame = art::gameUi::buffBanner::frame;
inline constexpr int bannerText = art::gameUi::buffBanner::line;
} // namespace hudArt

// Rows of the default hit animation.
namespace hitArt {
inline constexpr int heal = art::hitFx::heal::row;
inline constexpr int bombBlast = art::hitFx::shellBurst::row;
inline constexpr int freezing = art::hitFx::freeze::row;
inline constexpr int frozen = art::hitFx::frozen::row;
inline constexpr int thaw = art::hitFx::thaw::row;
} // namespace hitArt

namespace shieldArt {
inline constexpr std::string_view name = art::hero1FX::name;
inline constexpr int shield = art::hero1FX::shield::row;
inline constexpr int hit = art::hero1FX::shieldHit::row;
inline constexpr int shatter = art::hero1FX::shieldBreak::row;
} // namespace shieldArt

namespace airStrikeArt {
inline constexpr std::string_view name = art::hero2FX::name;
inline constexpr int flight = art::hero2FX::flying::row;
} // namespace airStrikeArt

namespace stormArt {
inline constexpr std::string_view name = art::hero6FX::name;
inline constexpr int ground = art::hero6FX::stormMark::row;
inline constexpr int strike = art::hero6FX::storm::row;
} // namespace stormArt

namespace mergeArt {
inline constexpr std::string_view name = art::armybaseFx::name;
inline constexpr int burst = art::armybaseFx::streetMerge::row;
inline constexpr int lastHidingFrame = 5; // the new zombie fades in after it
} // namespace mergeArt

// Rows of "common_ui", with one frame for each UnitStat::Face.
namespace faceArt {
inline constexpr int heroes = art::commonUi::faces::row;
inline constexpr int bosses = art::commonUi::zombieFaces::row;
} // namespace faceArt

inline constexpr int statusIconRow =
    art::uiAni::statusIcons::row;                          // of the glyphs' animation, with one frame for each BuffIcon
inline constexpr int dustRow = art::commonHero::dust::row; // of a hero's m_effectAni
