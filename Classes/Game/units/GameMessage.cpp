/*
 * Plays one floating message of the battle and reports with true when it has finished. paint picks
 * a drawer by m_kind, and the drawers move m_ticker, m_time or m_delay on themselves, so a message
 * ages only while it is painted. Damage and heal numbers follow a marker in a path row of m_ani,
 * with digits from the glyph animation of the message manager. The ready banner alone loads its
 * own animation, and m_holdsAni records that it has to be given back.
 */
#include "Game/units/GameMessage.h"

#include "Game/data/UserDataManager.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/units/Battlefield.h"
#include "Game/units/FloatingText.h"
#include "Game/units/GameMessageManager.h"
#include "Game/units/UnitArt.h"
#include "content/art/game_ui/messages.h"
#include "content/art/msg_ready/banners.h"
#include "content/art/ui_ani/glyphs.h"
#include "content/sounds.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/core/VXSound.h"
#include "engine/graphics/ScopedState.h"

namespace {

namespace hud = art::gameUi;
namespace glyphs = art::uiAni;
namespace banner = art::msgReady;

constexpr std::string_view readyAniName = "msg_ready";
// The wave numbers follow one another in the banner's sheet.
constexpr int firstWaveImage = 19;

constexpr float clockSpeed = 1.5f;
constexpr float bannerScale = 0.8f;
constexpr int maxDelayTenths = 4;
constexpr float tenthsPerSecond = 10;

constexpr int pathObject = 0;
// Multiplied by the scale of the path's marker: at a marker scale of 1.5 the factor is 1.05 when
// zoomed in, else 0.6.
constexpr float zoomedNumberSize = 0.7f;
constexpr float numberSize = 0.4f;
// A damage number rises straight up, twice as far as its path says.
constexpr rt::Vec2 damageStretch{0, 2};
constexpr rt::Vec2 healStretch{1, 1};

constexpr float buffScale = 0.5f;
constexpr float buffSeconds = 2;
constexpr float buffRise = 30; // at the start, and again each second
constexpr float faintestAlpha = 0.1f;

enum MissPhase { MissEnters, MissLeaves };

std::string_view readySound(StageKind kind) {
    switch (kind) {
    case StageKind::Guard: return sound::readyToGuard;
    // An empty name means silence; setUpReadyBanner checks for it before playing.
    case StageKind::Rescue: return {};
    case StageKind::Escape: return sound::readyToEscape;
    case StageKind::Survival: return sound::readyToSurvive;
    default: return sound::ready;
    }
}

int readyRow(BattleMode mode) {
    switch (mode) {
    case BattleMode::HeroBattle: return banner::wave::row;
    case BattleMode::UnitBattle:
    case BattleMode::WorldBoss: return banner::worldBoss::row;
    default: return banner::ready::row;
    }
}

void showWaveNumber(VXAnimationInfo& ani) {
    const EnemyInfo* opponent = userData().m_heroBattle->m_currentEnemy;
    // The number is a separate object in each frame of the row, so all of them are changed, or it
    // would switch while the banner plays. With m_waves at 2 the image is 19 + 2 = 21; without an
    // opponent it is 19.
    for (int frame = 0; frame < ani.frameCount(banner::wave::row); ++frame) {
        if (VXAniObjInfo* number = ani.findObject(banner::wave::row, frame, banner::wave::number))
            number->item = firstWaveImage + (opponent ? opponent->m_waves : 0);
    }
}

int damageGlyphRow(MessageKind kind) {
    switch (kind) {
    case MessageKind::EnemyDamage: return glyphs::enemyDamage::row;
    case MessageKind::UserDamage: return glyphs::userDamage::row;
    default: return glyphs::critical::row;
    }
}

VXAnimationInfo* glyphAni() {
    auto* owner = battlefield::battle().messages();
    return owner ? owner->m_ani : nullptr;
}

float cameraScale() {
    const MapView* camera = battlefield::battle().map();
    return camera ? camera->m_mapScale : 1;
}

} // namespace

GameMessage::GameMessage() : m_graphics(VXGraphics::Instance()) {
    m_ticker.setSpeed(clockSpeed);
}

GameMessage::~GameMessage() {
    dropReadyAnimation();
}

void GameMessage::recycle() {
    // Has to come before m_ani is cleared below, because it frees the animation through that
    // pointer.
    dropReadyAnimation();
    m_ticker.reset();
    m_kind = MessageKind::Banner;
    m_ani = nullptr;
    m_bUpperLayer = false;
    m_bLobbyLayer = false;
}

void GameMessage::init(MessageKind kind, const VXInteger& value, VXAnimationInfo* ani, int row, float value2,
                       std::optional<rt::Vec2> pos, bool flag) {
    // The message may still hold a banner's animation from its last use, which would be lost when
    // m_ani is overwritten.
    recycle();
    m_kind = kind;
    m_ani = ani ? ani : battlefield::hudAni();
    m_row = row;
    // Runs after m_ani and m_row are set, since it replaces both.
    if (kind == MessageKind::Ready)
        setUpReadyBanner();

    // The kind already tells damage from healing, so only the size is kept: -250 becomes 250.
    m_value = value < 0 ? -value : value;
    m_value.setString2();
    m_value2 = value2;
    m_flag = flag;
    m_pos = pos.value_or(rt::Vec2{m_graphics->m_centerX, m_graphics->m_bottomPanelHalfHeight});
    m_ticker.reset(VXTicker::once);
    m_time = 0;
    m_alpha = 1;
    m_scale = bannerScale;
    m_phase = MissEnters;
    // Whole tenths of a second, so a draw of 3 waits 0.3 s. Only damage numbers count it down.
    m_delay = static_cast<float>(VXRandomUtility::getRandomIntValue(0, maxDelayTenths)) / tenthsPerSecond;
}

// Buff texts are painted from m_textAni, so m_ani is left as it was.
void GameMessage::init(MessageKind kind, std::string_view text, rt::Vec2 pos, bool flag) {
    if (kind != MessageKind::Buff)
        return;
    m_kind = kind;
    m_textAni = battlefield::hudAni();
    m_text = text;
    if (VXAniObjInfo* label =
            m_textAni ? m_textAni->findObject(hudArt::debuffBannerRow, hudArt::bannerFrame, hudArt::bannerText)
                      : nullptr)
        label->text = text;
    m_pos = pos;
    m_flag = flag;
    m_ticker.reset(VXTicker::once);
    m_textTicker.reset(VXTicker::once);
    m_time = 0;
    m_alpha = 1;
    m_scale = buffScale;
    m_phase = 0;
}

void GameMessage::setUpReadyBanner() {
    const BattlefieldLink& battle = battlefield::battle();
    m_bUpperLayer = true;
    m_ani = m_graphics->loadAniData(readyAniName, m_graphics->m_scale);
    // Stays false when loading fails, so nothing is freed later; the banner then counts as
    // finished at its first paint.
    m_holdsAni = m_ani != nullptr;
    m_row = readyRow(battle.mode());

    if (battle.mode() == BattleMode::HeroBattle && m_ani)
        showWaveNumber(*m_ani);
    if (const std::string_view sound = readySound(battle.stageKind());
        battle.mode() == BattleMode::NormalStage && !sound.empty())
        VXSound::Instance()->playEffect(sound);
}

void GameMessage::dropReadyAnimation() {
    // m_ani is usually borrowed from the HUD or the caller and must not be freed here. The flag
    // also makes repeated calls harmless, as when a finished banner is recycled and later
    // destroyed.
    if (!m_holdsAni)
        return;
    m_graphics->freeAniData(m_ani);
    m_holdsAni = false;
    m_ani = nullptr;
}

bool GameMessage::paint() {
    switch (m_kind) {
    case MessageKind::EnemyDamage:
    case MessageKind::UserDamage:
    case MessageKind::Critical: return drawDamageMessage();
    case MessageKind::Miss: return drawDodgeMessage();
    case MessageKind::Ready: return drawReadyBanner();
    case MessageKind::Heal: return drawHealMessage();
    case MessageKind::Buff: return drawBuffMessage();
    case MessageKind::HeroAttackPower: return drawHeroAttackPower();
    case MessageKind::CampBattleStart: return drawCampBattleStartMessage();
    default: return drawBanner(m_row);
    }
}

bool GameMessage::drawDamageMessage() {
    if (m_value == 0 || !m_ani)
        return true;
    // A delay of 0 falls below zero at the first paint, so that number shows at once. While a
    // number waits its ticker stands still, and its path starts from the beginning afterwards.
    m_delay -= m_graphics->m_deltaTime;
    if (m_delay > 0)
        return false;

    // Damage also takes m_scale: on a map at scale 0.5 that is 0.5 * 0.8 = 0.4, while healing uses
    // 0.5.
    const ScopedAniSize sized(m_graphics, cameraScale() * m_scale);
    // The path row is played only for its marker and isn't drawn itself; the number is what shows.
    if (m_graphics->drawAni(m_ani, m_pos, hud::damagePath::row, &m_ticker, false))
        return true;
    drawNumberOnPath(hud::damagePath::row, damageGlyphRow(m_kind), damageStretch);
    return false;
}

bool GameMessage::drawHealMessage() {
    if (m_value == 0 || !m_ani)
        return true;

    const ScopedAniSize sized(m_graphics, cameraScale());
    if (battlefield::battle().drawAni(m_ani, m_pos.x, m_pos.y, hud::healPath::row, &m_ticker, false))
        return true;
    drawNumberOnPath(hud::healPath::row, glyphs::heal::row, healStretch);
    return false;
}

// Reads the marker at the ticker's current frame, so the caller has to move the ticker first. The
// marker gives alpha, size and an offset from m_pos: an offset of (3, -20) becomes (0, -40) with
// damageStretch and stays (3, -20) with healStretch.
void GameMessage::drawNumberOnPath(int pathRow, int glyphRow, rt::Vec2 stretch) {
    const VXAniObjInfo* marker = m_ani->findObject(pathRow, m_ticker.frame, pathObject);
    // A frame without a marker shows no number, but the message goes on.
    if (!marker)
        return;
    const AniPose& pose = marker->stored;
    const ScopedAlpha faded(m_graphics, pose.alpha);
    const ScopedAniSize sized(m_graphics, pose.scale.x * (userData().m_options.zoomIn ? zoomedNumberSize : numberSize));
    const rt::Vec2 centre = m_pos + rt::Vec2{pose.position.x * stretch.x, pose.position.y * stretch.y};
    // Told to scripts, which look for numbers that lie on one another or on the buttons.
    floating::claim(floating::centredOn(centre, m_graphics->measureNumberUnit(m_value, glyphAni(), glyphRow)));
    m_graphics->drawNumberUnit(centre.x, centre.y, &m_value, Align::Center, glyphAni(), glyphRow);
}

bool GameMessage::drawDodgeMessage() {
    const int row = m_phase == MissEnters ? hud::missEnters::row : hud::missLeaves::row;
    if (m_ani && !battlefield::battle().drawAni(m_ani, m_pos.x, m_pos.y, row, &m_ticker, true))
        return false;
    // The ticker plays a row once, so it is rewound before the leaving row can start.
    m_ticker.reset(VXTicker::once);
    // The exchange gives the phase that has just ended. After the entering row that is MissEnters,
    // so the message goes on with the leaving row; after that one it is MissLeaves, which ends it.
    // Without an animation it ends at once.
    return std::exchange(m_phase, MissLeaves) == MissLeaves || !m_ani;
}

bool GameMessage::drawBuffMessage() {
    m_time += m_graphics->m_deltaTime;
    if (m_alpha <= 0 || m_time >= buffSeconds || !m_textAni)
        return true;

    const ScopedAlpha faded(m_graphics, m_alpha);
    // The label belongs to the HUD's animation, which buff texts share, so each writes its own
    // text again before drawing. Otherwise two at once would both show the one set last.
    m_graphics->setObjStr(m_textAni, hudArt::debuffBannerRow, hudArt::bannerFrame, hudArt::bannerText, m_text);
    // Half a second in, the text is 30 + 30 * 0.5 = 45 above m_pos.
    m_graphics->drawAniOneFrame(m_textAni, m_pos.x, m_pos.y - buffRise - buffRise * m_time, hudArt::debuffBannerRow,
                                hudArt::bannerFrame);

    // The loss is a share of what is left, so alpha never reaches 0 by itself. At 60 frames a
    // second it is still about 0.13 after two seconds, so buffSeconds ends the text first; the cut
    // below matters only when frames are very long.
    m_alpha -= m_alpha * m_graphics->m_deltaTime;
    if (m_alpha < faintestAlpha)
        m_alpha = 0;
    return false;
}

bool GameMessage::drawBanner(int row) {
    const ScopedAniSize sized(m_graphics, m_scale);
    // A missing animation counts as finished, so such a message can't hold its slot forever.
    return !m_ani || battlefield::battle().drawAni(m_ani, m_pos.x, m_pos.y, row, &m_ticker, true);
}

bool GameMessage::drawReadyBanner() {
    if (!drawBanner(m_row))
        return false;
    dropReadyAnimation();
    return true;
}

bool GameMessage::drawHeroAttackPower() {
    m_graphics->setObjStrAllFrame(m_ani, hud::attackPower::row, hud::attackPower::value, m_value.displayText());
    if (!drawBanner(hud::attackPower::row))
        return false;
    // Rewound, so that painting the message again plays the row from its start.
    m_ticker.reset(VXTicker::once);
    return true;
}

bool GameMessage::drawComboMessage() {
    if (drawBanner(hud::combo::row))
        return true;
    // m_ani can't be null here, because drawBanner would have returned true. The count is left out
    // of frame 0 and follows its marker from frame 1 on.
    const VXAniObjInfo* marker = m_ani->findObject(hud::combo::row, m_ticker.frame, hud::combo::count);
    if (m_ticker.frame > 0 && marker) {
        const AniPose& pose = marker->stored;
        const ScopedAlpha faded(m_graphics, pose.alpha);
        const ScopedAniSize sized(m_graphics, pose.scale.x);
        m_graphics->drawNumberUnit(m_pos.x + pose.position.x, m_pos.y + pose.position.y, &m_value, Align::Center,
                                   glyphAni(), glyphs::combo::row);
    }
    return false;
}

bool GameMessage::drawMaxComboMessage() {
    return drawBanner(hud::maxCombo::row);
}

bool GameMessage::drawComboAttackMessage() {
    return drawBanner(hud::comboAttack::row);
}

bool GameMessage::drawHeroLowHPMessage() {
    m_graphics->setObjStrAllFrame(m_ani, hud::heroLowHp::row, hud::heroLowHp::value, m_value.displayText());
    return drawBanner(hud::heroLowHp::row);
}
