/*
 * Draws the world map screen and keeps its animations running. init measures the sea at the map's
 * own origin and hands its rectangle to a MapView; drawMain then advances that view before
 * anything is placed, so everything on the map shares one origin within a frame. Each zone takes
 * one of three looks: closed with its price, being opened, or open. The opening is driven by its
 * own drawing, through m_opening. Texts are written into animation frames just before those frames
 * are drawn, so a setText has to come ahead of its draw.
 */
#include "Game/data/UserDataManager.h"
#include "Game/data/WorldInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/screens/LobbyWorldMap.h"
#include "content/art/menu_unit/worlds.h"
#include "engine/core/VXUtil.h"

#include <fmt/format.h>

namespace {

namespace ui = art::menuUnit;
namespace chart = ui::worldMap;

constexpr float viewTop = 43;

// Every zone has the same run of frames as the first.
int frameOf(const ZoneInfo& zone, int homeFrame) {
    constexpr int framesPerZone = 4;
    // A frame numbered 10 for the first zone becomes 10 + 2 * 4 = 18 for the zone of index 2.
    return homeFrame + zone.index * framesPerZone;
}

VXAnimationInfo* menuAni() {
    return lobbyRoot().m_menuAni;
}

std::int64_t secondsAway(ZoneProgress& progress) {
    const bool neverVisited = progress.accountLevel == 0;
    // A leave time in the future, as after the clock was set back, starts again from now, so the
    // result does not stay negative. A zone at account level 0 restarts on each call and so stays
    // at about zero. This writes to the progress, although it is called while drawing.
    if (neverVisited || gametime::secondsSince(progress.leftTime) < 0)
        progress.leftTime = app::FTGetNow();
    return gametime::secondsSince(progress.leftTime);
}

void drawRanks(const PlacedRow& row) {
    for (const ZoneInfo& zone : userData().m_worlds->m_zones) {
        const int rank = zone.ranking.m_rank;
        row.setText(chart::ranks, chart::ranksRank + zone.index, rank == 0 ? " : -" : fmt::format(" : {}", rank));
    }
    // All the ranks are objects of one frame, so it is drawn once, after the loop has filled them.
    row.draw(chart::ranks);
}

} // namespace

void LobbyWorldMap::init() {
    constexpr float weatherPace = 0.5f;

    // At a scale of 2 the view starts 86 pixels down and is 86 pixels shorter than the screen.
    const float top = viewTop * m_graphics->m_scale;
    const rt::Rect sea = PlacedRow(menuAni(), chart::row, {}).areaOf(chart::sea);
    m_view = MapView({0, top, m_graphics->m_width, m_graphics->m_height - top}, sea);
    // Drops an animation cut short by leaving the screen. The zone itself was marked open and
    // saved before its animation began.
    m_opening.reset();
    m_zoneSeconds = 0;
    m_cloudTicker.reset(VXTicker::once);
    m_weatherTicker.setSpeed(weatherPace);
    m_markerTicker.reset();

    WorldInfo& worlds = *userData().m_worlds;
    worlds.loadOffLineData();
    worlds.doGetRanking();
}

void LobbyWorldMap::setMapPos(int place) {
    // Only the target moves, so the map glides there over the next frames. The target is worked
    // out at the zoom of this moment.
    m_view.centreOn(PlacedRow(menuAni(), ui::mapPlaces::row, {}).pointOf(ui::mapPlaces::frame, place));
}

PlacedRow LobbyWorldMap::map() const {
    // Callers set a text through one of these and draw through the next, so nothing may depend on
    // a single PlacedRow living on.
    return {menuAni(), chart::row, m_view.origin()};
}

void LobbyWorldMap::drawMain(bool active) {
    constexpr float cloudSize = 1.2f;

    VXGraphics* g = m_graphics;
    g->setColor(rgb::black);
    g->fillRect(0, 0, g->m_width, g->m_height);
    m_view.advance(g->m_frameTime);
    {
        // Keeps the map out of the strip above the view. The scope ends before the header and
        // footer, which lie outside it.
        const ScopedClip clip(g, m_view.view());
        drawZones(active);
        drawHeading(active);
        const ScopedAniSize size(g, cloudSize);
        g->drawAni(menuAni(), m_view.centre(), ui::partingClouds::row, &m_cloudTicker);
    }
    lobbyMain().drawAssetInfoBase({g->m_centerX, 0});
    lobbyMain().drawFooterMenu(active);
    if (active)
        g->setBackButtonAction([] { lobbyMain().doButtonShowFooterMenu(); });
}

void LobbyWorldMap::drawZones(bool active) {
    VXGraphics* g = m_graphics;
    const ScopedAniSize zoomed(g, m_view.zoom());
    map().draw(chart::sea);
    for (ZoneInfo& zone : userData().m_worlds->m_zones) {
        // A zone being opened already counts as open, so this test does not hide its animation.
        if (!zone.open)
            drawPrice(zone);
        else if (m_opening && m_opening->world == zone.index)
            drawOpening(zone);
        else
            drawOpenZone(zone);
        // One invisible button serves closed and open zones alike; doButtonZoneChange decides what
        // a tap means.
        g->drawEmptyButton(menuAni(), chart::row, frameOf(zone, chart::homePicture), m_view.origin(),
                           [this, world = zone.index] { doButtonZoneChange(world); }, {.touchable = active});
    }
    g->drawAniOneFrame(menuAni(), m_view.origin(), chart::row, chart::weather, &m_weatherTicker);
}

void LobbyWorldMap::drawPrice(const ZoneInfo& zone) {
    const int price = frameOf(zone, chart::homePrice);
    map().draw(frameOf(zone, chart::homeMarker));
    map().setText(price, chart::homePriceKeys,
                  fmt::format("{}/{}", userData().wallet(Wallet::GoldenKey).str(), zone.keyPrice));
    map().draw(price);
}

void LobbyWorldMap::drawOpening(const ZoneInfo& zone) {
    // The last phase runs on to 1.2, where 1 - timer would give an alpha of -0.2.
    const float timer = std::min(m_opening->timer, 1.0f);
    if (m_opening->phase == Opening::Phase::PriceFades) {
        const ScopedAlpha fading(m_graphics, 1 - timer);
        drawName(zone);
        drawPrice(zone);
    } else {
        const bool appearing = m_opening->phase == Opening::Phase::ZoneAppears;
        const int info = frameOf(zone, chart::homeInfo);
        const ScopedAlpha zoneAlpha(m_graphics, appearing ? timer : 1);
        map().draw(frameOf(zone, chart::homePicture));
        {
            // The sparkles come in together with the zone, then fade alone while the zone stays at
            // full alpha.
            const ScopedAlpha sparkleAlpha(m_graphics, appearing ? timer : 1 - timer);
            m_graphics->drawAni(menuAni(), map().pointOf(info, chart::homeInfoMiddle), ui::zoneOpening::row,
                                &m_opening->ticker);
        }
        drawName(zone);
        map().draw(frameOf(zone, chart::homeMarker));
        map().draw(info);
    }
    // Comes last because it may empty m_opening, which the lines above read.
    advanceOpening();
}

void LobbyWorldMap::advanceOpening() {
    using enum Opening::Phase;
    // The timer gains 0.5 a second, so the first two phases last about 2 seconds each and the last
    // about 2.4.
    constexpr float pace = 0.5f;
    constexpr float lastPhaseLength = 1.2f;

    Opening& opening = *m_opening;
    opening.timer += m_graphics->m_frameTime * pace;
    if (opening.phase == SparklesFade) {
        if (opening.timer > lastPhaseLength)
            m_opening.reset();
    } else if (opening.timer > 1) {
        opening.timer = 0;
        opening.phase = opening.phase == PriceFades ? ZoneAppears : SparklesFade;
    }
}

void LobbyWorldMap::drawOpenZone(ZoneInfo& zone) {
    m_zoneSeconds += m_graphics->m_frameTime;
    // Set here for both branches, which draw this info frame themselves.
    map().setText(frameOf(zone, chart::homeInfo), chart::homeInfoLevel, levelText(zone));
    map().draw(frameOf(zone, chart::homePicture));
    drawName(zone);
    if (zone.index == currentWorld())
        drawOwnZone(zone);
    else
        drawOtherZone(zone);
}

void LobbyWorldMap::drawOwnZone(ZoneInfo& zone) {
    constexpr float secondsUntilCheer = 7;

    VXGraphics* g = m_graphics;
    g->drawAniOneFrame(menuAni(), m_view.origin(), chart::row, frameOf(zone, chart::homeMarker), &m_markerTicker);
    if (m_zoneSeconds > secondsUntilCheer) {
        // The cheer holds the info's badge itself, which its level is written into.
        static_assert(ui::coldCheer::level == ui::homeCheer::level && ui::hotCheer::level == ui::homeCheer::level);
        const int cheer = ui::homeCheer::row + zone.index;
        // The cheer replaces the info frame, so the level has to be written into the cheer's own
        // row too.
        g->setObjStrAllFrame(menuAni(), cheer, ui::homeCheer::level, levelText(zone));
        g->drawAni(menuAni(), m_view.origin(), cheer, &m_cheerTicker);
    } else
        map().draw(frameOf(zone, chart::homeInfo));

    const UserDataManager& user = userData();
    // Stages count from 0 but show from 1: current 41 and best 50 read "Stage:42/51". drawStage
    // takes the text from the progress.
    zone.progress.text = fmt::format("Stage:{}/{}", user.currentStage() + 1, user.bestStage() + 1);
    drawStage(zone, chart::labelsOwnStage, user.currentStage() >= user.bestStage());
}

void LobbyWorldMap::drawOtherZone(ZoneInfo& zone) {
    ZoneProgress& progress = zone.progress;
    const int takings = chart::homeTakings + zone.index;
    map().draw(frameOf(zone, chart::homeInfo));
    map().setText(takings, chart::homeTakingsTime, VXUtil::TimeToString2(secondsAway(progress)));
    map().setText(takings, chart::homeTakingsGold, progress.offlineGold.displayText());
    // At least two digits, so 5 reads (05%).
    map().setText(takings, chart::homeTakingsPercent, fmt::format("({:02}%)", progress.offlinePercent));
    map().draw(takings);
    drawStage(zone, chart::labelsOtherStage, progress.reachedPosition >= progress.bestStage);
}

std::string LobbyWorldMap::levelText(const ZoneInfo& zone) {
    // A zone never visited has level 0 and shows 1.
    return std::to_string(std::max(zone.progress.accountLevel, 1));
}

void LobbyWorldMap::drawName(const ZoneInfo& zone) {
    m_graphics->drawAniOneObj(menuAni(), m_view.origin(), chart::row, chart::labels, chart::labelsName + zone.index);
}

void LobbyWorldMap::drawStage(const ZoneInfo& zone, int firstObject, bool atBest) {
    VXGraphics* g = m_graphics;
    const int object = firstObject + zone.index;
    if (atBest) {
        g->setObjStrAllFrame(menuAni(), ui::recordStage::row, ui::recordStage::text, zone.progress.text);
        // The record animation sits where the plain label would be. Each zone has its own ticker,
        // so two zones at their best do not advance each other's.
        g->drawAni(menuAni(), map().pointOf(chart::labels, object), ui::recordStage::row, &m_recordTickers[zone.index]);
    } else {
        g->drawAniOneObjStr(menuAni(), m_view.origin(), chart::row, chart::labels, object, zone.progress.text);
    }
}

void LobbyWorldMap::drawHeading(bool active) {
    // Hung from the top of the view rather than the map's origin, so the heading stays put while
    // the map is dragged or zoomed.
    const auto rowAt = [this](float x) { return PlacedRow(menuAni(), chart::row, {x, m_view.view().y}); };
    rowAt(m_graphics->m_centerX).draw(chart::title);
    rowAt(m_graphics->m_width).drawButton(chart::helpButton, doButtonShowhelp, {.touchable = active});

    const PlacedRow left = rowAt(0);
    left.draw(chart::purse);
    left.setText(chart::ownKeys, chart::ownKeysCount, fmt::format("x{}", userData().wallet(Wallet::GoldenKey).str()));
    left.draw(chart::ownKeys);
    if (neighbour::online().isSignedIn())
        drawRanks(left);
}
