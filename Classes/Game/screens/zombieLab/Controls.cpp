/*
 * Draws and works the controls around the lab's floor: the holding tank, the occupancy marks, the
 * fever gauge, the chest and the dials of the automatic lab. Timers, counts and the chest's state
 * belong to lab(), while the screen keeps its own shown values that ease towards them, so a
 * countdown that jumps back to its full interval is seen to move. Drawing also changes state, as
 * it ends flashes and pulses once their animations are over. Taps are taken by invisible buttons
 * laid over the pictures.
 */
#include "Game/battle/DialogueManager.h"
#include "Game/data/GameTables.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/screens/LobbyZombieLab.h"
#include "content/art/menu_unit/lab_controls.h"
#include "content/strings/prompts.h"
#include "content/tables/base_data.h"
#include "engine/core/VXUtil.h"
#include "engine/graphics/ScopedState.h"

#include <fmt/format.h>

namespace {

namespace ui = art::menuUnit;
using ChestState = ZombieLabInfo::Chest::State;

// Left and up from the bottom right corner, before the screen's scale is applied.
constexpr rt::Vec2 tankFromCorner{80, 110};
constexpr float tankPopScale = 1.5f;
constexpr float tankPopRate = 10;
constexpr float timerRate = 10;
constexpr float tapSavesSeconds = 0.5f;
constexpr int tankHintUntilLevel = 5;

constexpr float placeMarkGap = 20;
constexpr float occupancyRate = 8;

constexpr float feverFillRate = 3;
constexpr float feverDrainRate = 0.4f;
constexpr float feverDrainSeconds = 14;

constexpr float chestOpenSeconds = 2;

constexpr float dialFromRight = 50;
constexpr float mergeDialDepth = 340;
constexpr float placeDialDepth = 430;
constexpr float dialSize = 0.8f;
constexpr float dialFlashSize = 0.4f;
constexpr int fullAutoFlashColor = 0xff0000;

std::string outOf(int count, int limit) {
    return fmt::format("{}/{}", count, limit);
}

// The part of an area, drawn at the current size, that has filled from the bottom while a timer ran down.
rt::Rect filledPart(const VXGraphics* g, const HITRECT& area, rt::Vec2 point, float secondsLeft, float interval) {
    const float size = g->m_aniState.size;
    // With 3 of 12 seconds left, a quarter of the height is empty and the lower three quarters
    // show. An interval of 0 counts as full, which also avoids dividing by it, and the clamp
    // covers a countdown below 0 or beyond the interval.
    const float empty = interval > 0 ? area.height * std::clamp(secondsLeft / interval, 0.0f, 1.0f) : 0;
    // The top moves down by as much as the height shrinks, so the bottom edge stays in place.
    return {point.x + area.x * size, point.y + (area.y + empty) * size, area.width * size,
            (area.height - empty) * size};
}

void playFlash(VXGraphics* g, VXAnimationInfo* ani, rt::Vec2 point, ZombieLabInfo::Mark& mark) {
    if (mark.on && g->drawAni(ani, point, ui::labFlash::row, &mark.ticker))
        mark.on = false;
}

} // namespace

void LobbyZombieLab::drawAddZombieButton(bool active) {
    const rt::Vec2 point = rt::Vec2{m_graphics->m_width, m_graphics->m_height} - tankFromCorner * m_graphics->m_scale;
    // Settles back to 1 after a tap has set it to 1.5.
    m_tankScale += (1 - m_tankScale) * easing(tankPopRate);
    {
        // The button and the flash grow with the tank; the chest is drawn after the scope ends.
        const ScopedAniSize size(m_graphics, m_tankScale);
        drawHoldingTank(point);
        m_graphics->drawEmptyButton(m_menuAni, ui::labTank::row, ui::labTank::filled, point,
                                    [this] { doButtonAddZombie(); }, {.touchable = active});
        playFlash(m_graphics, m_menuAni, point, lab().m_placed);
    }
    drawChestButton(active);
}

void LobbyZombieLab::drawHoldingTank(rt::Vec2 point) {
    namespace tank = ui::labTank;
    VXGraphics* g = m_graphics;
    // Gray while a tap could not place anyone. The shader also covers the hint and the count
    // below.
    const ScopedShader shader(g, lab().canAddZombie() ? Shader::Normal : Shader::Gray);
    if (lab().isMaxCapture()) {
        g->drawAni(m_menuAni, point, ui::labTankFull::row, &m_fullTankTicker);
    } else {
        const ZombieLabInfo::Timer& timer = lab().m_captureTimer;
        m_shownCaptureSeconds += (timer.countdown - m_shownCaptureSeconds) * easing(timerRate);
        g->drawAniOneFrame(m_menuAni, point, ui::labTankEmpty::row, ui::labTankEmpty::frame);
        const HITRECT& glass = g->requireHitRect(m_menuAni, tank::row, tank::filled);
        // Limits only the filled glass. The clip ends with this branch, so the front and its count
        // are drawn whole.
        const ScopedClip clip(g, filledPart(g, glass, point, m_shownCaptureSeconds, timer.interval));
        g->drawAniOneFrame(m_menuAni, point, tank::row, tank::filled);
    }

    // The hint is for accounts below level 5, and only when a tap would place somebody and no
    // tutorial is running.
    if (userData().accountLevel() < tankHintUntilLevel && lab().stored() > 0 && lab().canAddZombie() &&
        !dialogueManager().m_tutorialOn)
        g->drawAni(m_menuAni, point, ui::labTankHint::row, &m_tankHintTicker);
    g->setObjStr(m_menuAni, tank::row, tank::front, tank::frontCount,
                 outOf(lab().stored(), lab().getInt(LabStat::CaptureLimit)));
    g->drawAniOneFrame(m_menuAni, point, tank::row, tank::front);
}

// Tapping hurries the next catch along even when it places nobody.
void LobbyZombieLab::doButtonAddZombie() {
    lab().doAddZombie(getPos(true));
    // A tank that is still full after the tap has no catch to hurry, so it neither saves time nor
    // pops.
    if (lab().isMaxCapture())
        return;
    // The shown value takes the shortened countdown at once, so the glass jumps with the tap
    // instead of easing. The countdown may drop below 0 here, which filledPart draws as full.
    m_shownCaptureSeconds = lab().m_captureTimer.countdown -= tapSavesSeconds;
    m_tankScale = tankPopScale;
}

void LobbyZombieLab::doButtonAddZombieTest() {
    lab().addZombieInDoor(lab().doAddZombieTest(getPos(false), ZombieLabInfo::specialLevel));
}

void LobbyZombieLab::drawPrisonNumber() {
    namespace places = ui::labPlaces;
    m_occupancyOffset += (m_occupancyTarget - m_occupancyOffset) * easing(occupancyRate);
    const rt::Vec2 middle{m_graphics->m_centerX, floorBottom() + m_occupancyOffset};
    const int capacity = lab().getInt(LabStat::FloorCapacity);
    const int count = static_cast<int>(lab().m_floor.size());
    for (int place = 0; place < capacity; ++place) {
        // Centers the row: a capacity of 4 gives -1.5, -0.5, 0.5 and 1.5 gaps from the middle. The
        // cast comes before the halving, or the halves would be lost.
        const float x = middle.x + px(placeMarkGap) * static_cast<float>(2 * place + 1 - capacity) / 2;
        m_graphics->drawAniOneFrame(m_menuAni, x, middle.y, places::row, place < count ? places::taken : places::free);
    }
    m_graphics->setObjStr(m_menuAni, places::row, places::total, places::totalCount, outOf(count, capacity));
    m_graphics->drawAniOneFrame(m_menuAni, middle, places::row, places::total);
}

void LobbyZombieLab::initFeverGauge() {
    const int count = userData().getInt(UserStat::FeverCount);
    // During a fever only a count of 0 sets the gauge anew, and then to its full width.
    if (lab().m_fever.on && count != 0)
        return;
    // Outside a fever, a count of 30 with 120 needed fills a quarter of the track.
    const float share = lab().m_fever.on ? 1
                                         : static_cast<float>(count) /
                                               static_cast<float>(tables().baseData(table::baseData::feverCount));
    m_feverGauge.targetWidth =
        share * m_graphics->requireHitRect(m_menuAni, ui::labFeverGauge::row, ui::labFeverGauge::track).width;
    // While the pulse plays, moveFeverGauge lets the gauge rise even in a fever.
    m_feverGauge.pulsing = true;
    m_feverGauge.pulseTicker.reset(VXTicker::once);
}

void LobbyZombieLab::drawFeverGauge() {
    namespace gauge = ui::labFeverGauge;
    VXGraphics* g = m_graphics;
    // The gauge also stands still meanwhile, because it is moved further down.
    if (g->m_tutorialFocus)
        return;
    const rt::Vec2 origin = floorOrigin();
    const HITRECT& tube = g->requireHitRect(m_menuAni, gauge::row, gauge::track);
    g->drawAniOneFrame(m_menuAni, origin, gauge::row, gauge::track);
    {
        const ScopedClip clip(g, origin.x + tube.x, origin.y + tube.y, m_feverGauge.width, tube.height);
        g->drawAniOneFrame(m_menuAni, origin, gauge::row, gauge::fill);
    }
    const rt::Vec2 tip{origin.x + tube.x + m_feverGauge.width, origin.y};
    g->drawAni(m_menuAni, tip, ui::labFeverTip::row, &m_feverGauge.tipTicker);
    // Moved only after the fill and its tip are placed, so both use the same width within a frame.
    moveFeverGauge();
    if (m_feverGauge.pulsing && g->drawAni(m_menuAni, tip, ui::labFeverPulse::row, &m_feverGauge.pulseTicker))
        m_feverGauge.pulsing = false;
}

void LobbyZombieLab::moveFeverGauge() {
    FeverGauge& gauge = m_feverGauge;
    // The gauge rises to its target outside a fever or during a pulse. In a fever it then holds
    // until less than 14 seconds remain, and drains from there.
    if (gauge.pulsing || !lab().m_fever.on)
        gauge.width += (gauge.targetWidth - gauge.width) * easing(feverFillRate);
    else if (lab().m_fever.remaining < feverDrainSeconds)
        gauge.width -= gauge.width * easing(feverDrainRate);
}

void LobbyZombieLab::drawChestButton(bool active) {
    const ZombieLabInfo::Chest& chest = lab().m_chest;
    if (chest.state == ChestState::Opened) {
        // Whatever is not gold is shown as the jewel chest.
        const int row = chest.item == item::gold ? ui::labGoldChest::row : ui::labJewelChest::row;
        m_graphics->drawAni(m_menuAni, chest.point, row, &m_chestTicker);
    } else if (chest.state != ChestState::Waiting) {
        // A closed chest is the only one with a button; a waiting chest draws nothing at all.
        m_graphics->drawAni(m_menuAni, chest.point, ui::labChest::row, &m_chestTicker);
        m_graphics->drawEmptyButton(m_menuAni, ui::labChest::row, 0, chest.point, [this] { doButtonOpenChest(); },
                                    {.touchable = active});
    }
}

void LobbyZombieLab::doButtonOpenChest() {
    ZombieLabInfo::Chest& chest = lab().m_chest;
    // Stops a second tap from paying twice. The state changes before the reward is given for the
    // same reason.
    if (chest.state == ChestState::Waiting || chest.state == ChestState::Opened)
        return;
    chest.state = ChestState::Opened;
    chest.countdown = chestOpenSeconds;
    m_chestTicker.reset(VXTicker::once);
    lobbyRoot().giveReward(RewardPopup::Buy, chest.item, chest.amount, uiText(str::prompts::chestTitle));
    userData().updateMainQuest(eAchieveType::Chest, 1);
    userData().updateGuideQuest(eGuideQuestType::Chest, 1);
    // Saved once, after the reward and both quests have been updated.
    userData().save();
}

// The countdown to the automatic lab's next merge, or its next placement. Both rows have the same frames.
struct LobbyZombieLab::Dial {
    int row = 0;
    float depth = 0;
    LabResearch research{};
    // These refer into the lab's own data, so a Dial is built for a single call and not kept.
    const ZombieLabInfo::Timer& timer;
    ZombieLabInfo::Mark& flash;
};

void LobbyZombieLab::drawAutoMergeInfo() {
    drawDial({ui::labMergeDial::row, mergeDialDepth, LabResearch::AutoMerge, lab().m_mergeTimer, lab().m_autoMerged},
             m_shownMergeSeconds);
}

void LobbyZombieLab::drawAutoPrisonInfo() {
    drawDial({ui::labPlaceDial::row, placeDialDepth, LabResearch::AutoPlace, lab().m_placeTimer, lab().m_autoPlaced},
             m_shownPlaceSeconds);
}

void LobbyZombieLab::drawDial(const Dial& dial, float& shownSeconds) {
    namespace frames = ui::labMergeDial;
    VXGraphics* g = m_graphics;
    const rt::Vec2 point{g->m_width - px(dialFromRight), floorLine(dial.depth)};
    const ScopedAniState state(g);
    // Set before the clip is worked out, because filledPart reads the current size.
    g->setAniSize(dialSize);
    g->drawAniOneFrame(m_menuAni, point, dial.row, frames::back);
    // Full auto runs the dial even without the research; otherwise a locked dial shows only its
    // back.
    if (lab().m_fullAuto || LabInfo::isUnlocked(userData().research(dial.research))) {
        shownSeconds += (dial.timer.countdown - shownSeconds) * easing(timerRate);
        {
            const HITRECT& face = g->requireHitRect(m_menuAni, dial.row, frames::back);
            const ScopedClip clip(g, filledPart(g, face, point, shownSeconds, dial.timer.interval));
            g->drawAniOneFrame(m_menuAni, point, dial.row, frames::fill);
        }
        // The text gives the real countdown, while the fill follows the eased one.
        g->drawAniOneObjStr(m_menuAni, point, dial.row, frames::time, frames::timeText,
                            VXUtil::SecToString(dial.timer.countdown, false));
    }
    g->setAniSize(dialFlashSize);
    // The tint and the smaller size end with the scoped state, so later drawing is not affected.
    if (lab().m_fullAuto)
        g->setAniColor(fullAutoFlashColor);
    playFlash(g, m_menuAni, point, dial.flash);
}
