/*
 * Presents a newly summoned unit over the whole screen, and also animates a unit on a card
 * elsewhere. The presentation begins with start, and draw then runs Flash, Arrival, Shown and Exit
 * until it returns true. The card needs setHeroInfo and then drawHeroAni each frame, with
 * setPlayerAni to choose a motion. Both uses share m_unit, its loaded animation and m_heroTicker.
 * The loaded animation belongs to this class and is given back when the unit changes or the
 * presentation ends.
 */
#include "Game/lobby/rewards/Summon.h"

#include "Game/data/Animations.h"
#include "Game/data/GameTables.h"
#include "Game/data/Ratio.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/units/PlayerInfo.h"
#include "Game/lobby/LobbyManager.h"
#include "content/art/common_ui/rewards.h"
#include "content/art/common_ui_fx/summon.h"
#include "content/art/menu_unit/rewards.h"
#include "content/art/menu_unit/unit_panel.h"
#include "content/strings/prompts.h"
#include "engine/core/VXSound.h"
#include "engine/graphics/ScopedState.h"
#include "runtime/Log.h"

namespace {

namespace ui = art::commonUi;

constexpr float darkenSpeed = 5;
constexpr float clearSpeed = 1;
constexpr float shownSeconds = 2;
constexpr float figureZoom = 1.5f;
constexpr float risePerFrame = 120;
constexpr float newMarkAboveBottom = 250;

constexpr float starsAboveBottom = 150;
constexpr float starSpacing = 34;
constexpr float secondsPerStar = 0.5f;
// From five on, one large star stands for five small ones.
constexpr int smallStarLimit = 4;

// The rows of a unit's animation that the card plays.
constexpr int idleRow = 0;
constexpr int soldierAttackRow = 4;
constexpr int heroAttackRow = 5;
constexpr int victoryRow = 20;
constexpr float cardLift = 50;

} // namespace

void Summon::start(PlayerInfo* unit) {
    resetUiCanvas();
    setHeroInfo(unit);
    // With no unit the presentation is never set up, and the next draw returns true at once.
    if (!unit)
        return;
    setFade(FadeMode::Darken, 1, darkenSpeed);
    m_graphics->setObjStrAllFrame(m_graphics->m_commonUiAni, ui::summonTitle::row, ui::summonTitle::text,
                                  fillConversion(uiText(str::prompts::summoned), tables().getName(unit->id())));
    m_step = Step::Flash;
    m_stageTicker.reset(VXTicker::once);
    m_arrivalTicker.reset(VXTicker::once);
}

void Summon::setHeroInfo(PlayerInfo* unit) {
    m_unit = unit;
    userData().checkNewObject();
    setPlayerAni(Motion::Idle);
    // The previous unit's load is given back before the pointer is overwritten, or it could no
    // longer be freed.
    releaseHeroInfo();
    if (unit && (unit->kind() == DataKind::Hero || unit->kind() == DataKind::Army))
        m_unitAni = m_graphics->loadAniData(unit->m_aniName, m_graphics->m_scale);
    m_graphics->checkLoadedRes();
    // A null unit and a unit that is neither hero nor army both arrive here without an animation.
    // That is logged, and the method returns as usual.
    if (!m_unitAni)
        rt::log::error("assertion failed in setHeroInfo: the unit has no animation");
}

// The card holds a load of its own, so a battle that shows the same unit keeps it.
void Summon::releaseHeroInfo() {
    // The member is cleared as the pointer is handed over, so a second call cannot free the same
    // load twice.
    m_graphics->freeAniData(std::exchange(m_unitAni, nullptr));
}

// Returns true when the presentation is over or there is no unit; by then the animation has been
// released.
bool Summon::draw() {
    if (m_unitAni && m_unit && m_unitAni->name != m_unit->m_aniName) {
        // The cache has given its slot to another animation, which is not ours to free.
        m_unitAni = nullptr;
        // The pointer is null by now, so the release inside setHeroInfo does not touch the other
        // animation. The reload also puts the motion back to idle.
        setHeroInfo(m_unit);
    }
    drawFade();
    if (!m_unit || drawStep()) {
        releaseHeroInfo();
        resetUiCanvas();
        return true;
    }
    // The flash cannot be skipped: the button over the whole screen, like the name card, exists
    // only from Arrival on.
    if (m_step != Step::Flash) {
        m_graphics->drawEmptyButton({0, 0, m_graphics->m_width, m_graphics->m_height},
                                    [this] { doButtonSummonCanvas(); });
        drawNameCard();
    }
    if ((m_step == Step::Shown || m_step == Step::Exit) && m_unit->kind() == DataKind::Army)
        drawStars();
    // The timer advances after drawing, so the first frame drawn after reveal still sees less than
    // shownSeconds.
    m_timer += m_graphics->m_frameTime;
    return false;
}

bool Summon::drawStep() {
    VXAnimationInfo* common = m_graphics->m_commonUiAni;
    const rt::Vec2 centre{m_graphics->m_centerX, m_graphics->m_centerY};
    switch (m_step.as<Step>()) {
    case Step::Flash: drawFlash(); break;
    case Step::Arrival:
        drawAni(common, centre, ui::summonStage::row, &m_stageTicker);
        drawFigure();
        // The unit is revealed when the arrival animation ends, or earlier by a tap; both ways go
        // through reveal.
        if (drawAni(common, m_position, ui::summonArrival::row, &m_arrivalTicker))
            reveal();
        break;
    case Step::Shown:
        drawAni(common, centre, ui::summonStage::row, &m_stageTicker);
        drawFigure();
        if (m_timer > shownSeconds)
            leave();
        break;
    case Step::Exit:
        if (drawAni(common, centre, ui::summonExit::row, &m_stageTicker))
            return true;
        // The rise is counted per frame drawn, and scaled to the screen.
        m_position.y -= risePerFrame * m_graphics->m_scale;
        drawFigure();
        break;
    }
    return false;
}

void Summon::drawFlash() {
    // The rows are ordered by rarity, and the clamp keeps the row within them: a rarity of 3 gives
    // the first row + 2.
    const int row = art::commonUiFx::commonSummon::row + std::clamp(m_unit->rarity(), rarity::common, rarity::epic) - 1;
    if (!drawAni(findOrLoadAnimation(art::commonUiFx::name), m_graphics->m_centerX, m_graphics->m_centerY, row,
                 &m_stageTicker))
        return;
    // The figure is raised by the lower edge of its body, in its drawn size. A body with y -100
    // and height 110 at size 1.5 moves up by 15. Without a hit rectangle it stays at the centre.
    const HITRECT* body = m_graphics->getHitRect(m_unitAni, idleRow, 0);
    // It stands on the centre line.
    const float feet = body ? (body->y + body->height) * figureSize() : 0;
    m_position = {m_graphics->m_centerX, m_graphics->m_centerY - feet};
    m_step = Step::Arrival;
    // From here on the stage row runs through both Arrival and Shown, so it is no longer set to
    // play once.
    m_stageTicker.reset();
}

float Summon::figureSize() const {
    return ratioToFloat(m_unit->getInt(UnitStat::Size)) * figureZoom;
}

// Both the presentation and the card ask this, so a zombie faces the same way in each.
bool Summon::isMirrored() const {
    return m_unit->kind() == DataKind::Army &&
           m_unit->getInt(UnitStat::SubKind) == static_cast<int>(ArmySubKind::Zombie);
}

void Summon::drawFigure() {
    const ScopedCostume costume(m_graphics, m_unit->getInt(UnitStat::Look));
    const ScopedFlip flip(m_graphics, isMirrored());
    const ScopedAniSize size(m_graphics, figureSize());
    m_graphics->drawAni(m_unitAni, m_position, idleRow, &m_heroTicker);
}

void Summon::drawNameCard() {
    namespace card = art::menuUnit::unitPanel;
    VXGraphics* g = m_graphics;
    VXAnimationInfo* menu = findOrLoadAnimation(art::menuUnit::name);
    const int rarity = m_unit->rarity();
    const std::string caption = fmt::format("{} - <c{}>{}</c>", tables().getName(m_unit->id()),
                                            getGradeColorString(rarity), LobbyManager::getGradeTitle(rarity));
    g->drawAniOneObj(menu, g->m_centerX, 0, card::row, card::header, card::headerPlate);
    g->drawAniOneObjStr(menu, g->m_centerX, 0, card::row, card::header, card::headerTitle, caption);
    if (m_unit->m_firstObtained)
        drawAni(menu, g->m_centerX, g->m_height - newMarkAboveBottom * g->m_scale, art::menuUnit::newMark::row,
                &m_newMarkTicker);
}

void Summon::drawStars() {
    VXGraphics* g = m_graphics;
    const int stars = m_unit->getInt(UnitStat::Stars);
    const bool hasLargeStar = stars > smallStarLimit;
    // The large star takes the place of five, so 7 stars give 7 - 4 = 3 drawn: one large and two
    // small. Four stars stay four small ones.
    const int count = std::min(hasLargeStar ? stars - smallStarLimit : stars, maxStars);
    // Centres the row: at scale 1, three stars stand at -34, 0 and 34 from the middle.
    rt::Vec2 point{g->m_centerX - starSpacing / 2 * static_cast<float>(count) * g->m_scale + starSpacing / 2,
                   g->m_height - starsAboveBottom * g->m_scale};
    for (int star = 0; star < count; ++star, point.x += starSpacing * g->m_scale) {
        g->drawAniOneFrame(g->m_commonUiAni, point, ui::emptyStar::row, ui::emptyStar::frame);
        // The stars light up from the left, half a second apart; until then only the empty star
        // shows.
        if (m_timer > secondsPerStar * static_cast<float>(star))
            drawAni(g->m_commonUiAni, point, hasLargeStar && star == 0 ? ui::largeStar::row : ui::smallStar::row,
                    &m_starTickers[star]);
    }
}

// Restarting the timer here gives the unit its full 2 seconds and makes the stars begin at the
// first one. A voice of 0 or less plays no sound.
void Summon::reveal() {
    m_step = Step::Shown;
    m_timer = 0;
    if (const int voice = m_unit->getInt(UnitStat::Voice); voice > 0)
        VXSound::Instance()->playEffect(fmt::format("{}.mp3", voice));
    for (VXTicker& star : m_starTickers)
        star.reset(VXTicker::once);
}

void Summon::leave() {
    m_step = Step::Exit;
    // The ticker must be set to play once, because drawStep ends the presentation when the exit
    // row reports its end.
    m_stageTicker.reset(VXTicker::once);
    setFade(FadeMode::Clear, 0, clearSpeed);
}

// The first tap cuts the arrival short and the second ends the display. A tap during Exit does
// nothing.
void Summon::doButtonSummonCanvas() {
    if (m_step == Step::Arrival && m_unit)
        reveal();
    else if (m_step == Step::Shown)
        leave();
}

void Summon::setPlayerAni(Motion motion) {
    m_motion = motion;
    m_motionStep = m_playsDone = 0;
    // Motions other than idle play once, so that the end of a row is reported and advanceMotion
    // can go on.
    m_heroTicker.reset(motion == Motion::Idle ? VXTicker::endless : VXTicker::once);
}

// A costume below 0 stands for the unit's own look, and without a ticker m_heroTicker is used. A
// caller that passes a ticker must keep it between frames, as it holds the progress of the row.
void Summon::drawHeroAni(rt::Vec2 point, float size, VXTicker* ticker, int costume) {
    if (!m_unit)
        return;
    const ScopedCostume look(m_graphics, costume >= 0 ? costume : m_unit->getInt(UnitStat::Look));
    const ScopedFlip flip(m_graphics, isMirrored());
    const ScopedAniSize sized(m_graphics, ratioToFloat(m_unit->getInt(UnitStat::Size)) * size);
    point.y -= cardLift * size * m_graphics->m_scale;
    VXTicker& clock = ticker ? *ticker : m_heroTicker;
    if (m_graphics->drawAni(m_unitAni, point, motionRow(), &clock))
        advanceMotion(clock);
}

int Summon::motionRow() const {
    // An army unit of the hero sub kind is animated like a hero. In the second attack step, heroes
    // play row 5 + 1 = 6 and soldiers row 4 + 1 = 5.
    const bool playsHeroRows =
        m_unit->kind() == DataKind::Hero || m_unit->getInt(UnitStat::SubKind) == static_cast<int>(ArmySubKind::Hero);
    switch (m_motion) {
    case Motion::Attack: return (playsHeroRows ? heroAttackRow : soldierAttackRow) + m_motionStep;
    case Motion::Victory: return victoryRow + m_motionStep;
    default: return idleRow;
    }
}

// A motion is a few rows in a run, each played so many times.
void Summon::advanceMotion(VXTicker& clock) {
    // Each number says how often a row is played. A soldier's attack runs row 4 once, row 5 twice
    // and row 6 once; a victory runs row 20 once and row 21 three times.
    constexpr std::array attackPlays{1, 2, 1};
    constexpr std::array victoryPlays{1, 3};
    if (m_motion != Motion::Attack && m_motion != Motion::Victory)
        return;
    const auto plays =
        m_motion == Motion::Attack ? std::span<const int>(attackPlays) : std::span<const int>(victoryPlays);
    if (++m_playsDone < plays[m_motionStep]) {
        clock.reset(VXTicker::once);
        return;
    }
    m_playsDone = 0;
    // After the last row the motion falls back to idle, which also sets the step to 0 before
    // motionRow reads it again.
    if (++m_motionStep == std::ssize(plays))
        setPlayerAni(Motion::Idle);
    // The clock may be the caller's ticker, which setPlayerAni does not touch, so it is reset here
    // in either case.
    clock.reset(m_motion == Motion::Idle ? VXTicker::endless : VXTicker::once);
}
