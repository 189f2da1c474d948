/*
 * Queues short texts for the lobby and draws them frame by frame, with the state of each fade,
 * scroll or pause kept in the message itself. The setters append to one of three vectors; the draw
 * methods work from the front and erase a message once it has finished. Time passes for a message
 * only while it is being drawn, so a queue that is not drawn stands still. The guide quest's
 * banner is separate: its state lies in the user data, and only its ticker is kept here.
 */
#include "Game/lobby/LobbyMessages.h"

#include "Game/data/Animations.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyLook.h"
#include "content/art/common_mainmenu/quest.h"
#include "content/art/common_ui/broadcast.h"
#include "content/art/menu_unit/bars.h"
#include "content/art/menu_unit/rewards.h"
#include "content/art/popup/notes.h"
#include "content/strings/lobby.h"
#include "engine/graphics/ScopedState.h"
#include "engine/shell/GameShell.h"

namespace {

namespace ui = art::commonUi;
namespace toast = art::popup::toast;

constexpr std::size_t maxBroadcasts = 16;

// The phases of a message. Only a ticker broadcast opens between waiting and showing.
enum Phase { Entering, Showing, Leaving, Resting };
// Both enums are stored in the same `phase` field, and the message's `id` decides which one
// applies. The values do not match beyond 0: 3 is Resting for an announcement but Closing for a
// ticker broadcast.
enum TickerPhase { Waiting, Opening, Scrolling, Closing, Pausing };

VXGraphics* graphics() {
    return VXGraphics::Instance();
}

void enter(GAME_MSG& message, int phase, float timer) {
    message.phase = static_cast<std::int8_t>(phase);
    message.timer = timer;
}

bool countDown(GAME_MSG& message, float rate) {
    // The timer is already below zero when this returns true, so a caller must change the phase or
    // drop the message before using the timer as an alpha again.
    return (message.timer -= graphics()->m_frameTime * rate) < 0;
}

// False once it has faded out.
bool drawToast(GAME_MSG& message) {
    constexpr float risePerFrame = 0.5f;
    constexpr float fadeRate = 3;
    // Divides the time: a timer of 1 at rate 2 holds for half a second, and at the fade rate of 3
    // it lasts a third of a second.
    constexpr float holdRate = 2;
    VXGraphics* g = graphics();
    // Added once per draw and not scaled by the frame time, so the height of the climb depends on
    // the number of frames drawn.
    message.rise += risePerFrame * g->m_scale;
    if (message.phase == Entering && (message.timer += g->m_frameTime * fadeRate) > 1)
        enter(message, Showing, 1);
    else if (message.phase == Showing && countDown(message, holdRate))
        enter(message, Leaving, 1);
    else if (message.phase == Leaving && countDown(message, fadeRate))
        return false;

    const ScopedAlpha alpha(g, message.phase == Showing ? 1 : message.timer);
    VXAnimationInfo* popup = findOrLoadAnimation(art::popup::name);
    // The text is set anew before each draw, because several toasts can share this one object
    // within a frame.
    g->setObjStr(popup, toast::row, toast::frame, toast::text, message.text);
    g->drawAniOneFrame(popup, g->m_centerX, g->m_centerY - message.rise, toast::row, toast::frame);
    return true;
}

// True once the text has gone by.
bool scrollText(BROADCAST_MSG& message, rt::Vec2 point, float width) {
    constexpr float fontSize = 0.5f;
    VXGraphics* g = graphics();
    const ScopedFont font(g, legible(fontSize));
    const ScopedLineWidth unwrapped(g, g->m_width * 2);
    const ScopedColor colour(g, rgb::white);
    return g->drawMovingString(point.x, point.y, width * g->m_scale, message.text, message.scroll, Align::MiddleLeft);
}

// False when it has no repeat left.
bool restBeforeRepeat(BROADCAST_MSG& message, int restingPhase) {
    // The first showing is not counted: with `repeatsLeft` at 2 the message is shown three times.
    // False makes drawBroadCasttMessage erase it.
    if (!message.repeat || message.repeatsLeft <= 0)
        return false;
    --message.repeatsLeft;
    enter(message, restingPhase, static_cast<float>(message.interval));
    return true;
}

bool drawAnnouncement(BROADCAST_MSG& message) {
    constexpr float leastSeconds = 3;
    constexpr rt::Vec2 textOffset{-200, 40};
    constexpr float textWidth = 400;
    constexpr float top = 60;
    constexpr float fadeRate = 2;
    VXGraphics* g = graphics();
    if (message.phase == Entering) {
        // Entering lasts one frame and draws nothing; it only rewinds the text and sets the least
        // time, for the first showing and for every repeat.
        enter(message, Showing, leastSeconds);
        message.scroll = 0;
        return true;
    }
    if (message.phase == Resting) {
        if (countDown(message, 1))
            message.phase = Entering;
        return true;
    }
    const rt::Vec2 point{g->m_centerX, top * g->m_scale};
    // The timer serves as the alpha only while leaving. In Showing it counts seconds from 3 down,
    // and may fall below zero while a long text is still scrolling.
    const ScopedAlpha alpha(g, message.phase == Leaving ? message.timer : 1);
    g->drawAni(g->m_commonUiAni, point, ui::announcement::row, &message.ticker);
    const bool goneBy = scrollText(message, point + textOffset * g->m_scale, textWidth);
    // The repeat is taken only when the fade has run out, since `||` stops at the first true
    // operand. Otherwise every frame of the fade would use one up.
    if (message.phase == Leaving)
        return !countDown(message, fadeRate) || restBeforeRepeat(message, Resting);
    // `countDown` stands first so that it runs each frame. A short text still stays for three
    // seconds, and a long one until it has gone by.
    if (countDown(message, 1) && goneBy)
        enter(message, Leaving, 1);
    return true;
}

// In battle the ticker is placed from the right edge, elsewhere from the top left. With a width of
// 1280 and a scale of 1, the battle point is (730, 80).
rt::Vec2 tickerPoint() {
    constexpr rt::Vec2 inBattle{-550, 80};
    constexpr rt::Vec2 onTitle{80, -5};
    const VXGraphics* g = graphics();
    const bool isInGame = GameShell::Instance() && GameShell::Instance()->gameState() == GameState::InGame;
    return isInGame ? rt::Vec2{g->m_width, 0} + inBattle * g->m_scale : onTitle * g->m_scale;
}

bool drawTicker(BROADCAST_MSG& message) {
    constexpr float leastSeconds = 5;
    constexpr rt::Vec2 textOffset{40, 40};
    constexpr float textWidth = 410;
    VXGraphics* g = graphics();
    const auto play = [&](int row) { return g->drawAni(g->m_commonUiAni, tickerPoint(), row, &message.ticker); };
    const auto restartAs = [&](TickerPhase phase) {
        // Leaves the timer alone; Scrolling and Pausing get theirs from `enter`.
        message.phase = phase;
        message.ticker.reset(VXTicker::once);
    };
    switch (message.phase) {
    case Waiting:
        if (app::FTGetNow() > message.stamp)
            restartAs(Opening);
        break;
    case Opening:
        if (play(ui::tickerOpens::row)) {
            enter(message, Scrolling, leastSeconds);
            message.scroll = 0;
        }
        break;
    case Scrolling:
        // Draws the opening row on with the ticker that has just played it once; there is no reset
        // between the two phases.
        play(ui::tickerOpens::row);
        // The text is scrolled in the initializer, so it moves on every frame, whatever the timer
        // says.
        if (const bool goneBy = scrollText(message, tickerPoint() + textOffset * g->m_scale, textWidth);
            countDown(message, 1) && goneBy)
            restartAs(Closing);
        break;
    case Closing: return !play(ui::tickerCloses::row) || restBeforeRepeat(message, Pausing);
    default:
        // A repeat goes straight back to Opening, so the stamp is checked only before the first
        // showing.
        if (countDown(message, 1))
            restartAs(Opening);
        break;
    }
    return true;
}

} // namespace

void LobbyMessages::setMessage(std::string_view text, int value) {
    m_messages.emplace_back(text, value);
}

void LobbyMessages::setQuestMessage(std::string_view text, int value) {
    constexpr float speed = 2;
    // The speed is set on the stored message, through the reference that `emplace_back` returns.
    m_questMessages.emplace_back(text, value).ticker.setSpeed(speed);
}

void LobbyMessages::setBroadCastMessage(std::string_view text, int announcement, _FILETIME stamp, bool repeat,
                                        int interval, int repeats) {
    // This also drops the broadcast being shown. Ticker broadcasts that arrive later queue up
    // behind the announcement.
    if (announcement != 0)
        resetBroadCastMessage();
    // With 16 in the queue a further ticker broadcast is dropped silently. An announcement always
    // fits, as the queue has just been emptied.
    if (m_broadcasts.size() >= maxBroadcasts)
        return;
    BROADCAST_MSG& message = m_broadcasts.emplace_back(text, announcement, stamp);
    message.repeat = repeat;
    message.interval = interval;
    message.repeatsLeft = repeats;
}

// One message at a time fades in and holds, while the older ones fade out above it.
void LobbyMessages::drawMessage() {
    for (auto message = m_messages.begin(); message != m_messages.end();) {
        // Read before drawing, since drawToast may change the phase. A toast that starts to leave
        // in this frame still ends the loop, and the next one enters a frame later.
        const bool isLeaving = message->phase == Leaving;
        message = drawToast(*message) ? message + 1 : m_messages.erase(message);
        if (!isLeaving)
            break;
    }
}

void LobbyMessages::drawQuestMessage() {
    namespace banner = art::commonMainmenu::questEnters;
    constexpr float size = 0.9f;
    constexpr float aboveCentre = 170;
    constexpr float holdTime = 3;
    constexpr float holdRate = 2;
    constexpr float fadeRate = 4;
    VXGraphics* g = graphics();
    VXAnimationInfo* ani = g->findAnimation(art::commonMainmenu::name);
    // The animation is only looked up, not loaded. Until it is there, the messages wait in the
    // queue with their state unchanged.
    if (!ani || m_questMessages.empty())
        return;

    GAME_MSG& message = m_questMessages.front();
    const int row = message.phase == Entering ? banner::row : art::commonMainmenu::questShown::row;
    g->setObjStrAllFrame(ani, row, banner::caption,
                         uiText(message.id == 0 ? str::lobby::questDone : str::lobby::achieved));
    g->setObjStrAllFrame(ani, row, banner::text, message.text);
    const ScopedAniSize sized(g, size);
    const ScopedAlpha alpha(g, message.phase == Leaving ? message.timer : 1);
    const bool played = g->drawAni(ani, g->m_centerX, g->m_centerY - aboveCentre * g->m_scale, row, &message.ticker);
    if (message.phase == Entering && played) {
        enter(message, Showing, holdTime);
        // The next frame draws another row with the same ticker, so it has to start again from the
        // beginning.
        message.ticker.reset();
    } else if (message.phase == Showing && countDown(message, holdRate)) {
        enter(message, Leaving, 1);
    } else if (message.phase == Leaving && countDown(message, fadeRate)) {
        m_questMessages.erase(m_questMessages.begin());
    }
}

void LobbyMessages::drawBroadCasttMessage() {
    if (m_broadcasts.empty())
        return;
    const ScopedAniSize size(graphics(), 1);
    // Only the front one is drawn. While it rests between repeats it keeps its place, so those
    // behind it wait until its repeats are used up.
    BROADCAST_MSG& message = m_broadcasts.front();
    if (!(message.id != 0 ? drawAnnouncement(message) : drawTicker(message)))
        m_broadcasts.erase(m_broadcasts.begin());
}

void LobbyMessages::drawGuideQuest() {
    namespace guide = art::menuUnit::guideDone;
    constexpr float seconds = 4;
    constexpr float aboveCentre = 200;
    VXGraphics* g = graphics();
    GuideBanner& banner = userData().m_guideBanner;
    // The timer advances only with a pending banner that has a quest. In every other case, and
    // after four seconds, banner and ticker are cleared for the next one.
    if (!banner.pending || !banner.quest || (banner.timer += g->m_frameTime) >= seconds) {
        banner = {};
        m_guideTicker.reset();
        return;
    }
    // Fades in over the first second and out over the last: 0.5 s gives 0.5, and 3.75 s gives
    // 0.25. In between the value is above 1.
    const ScopedAlpha alpha(g, std::min(banner.timer, seconds - banner.timer));
    VXAnimationInfo* menu = findOrLoadAnimation(art::menuUnit::name);
    g->setObjStr(menu, guide::row, guide::frame, guide::text, banner.quest->m_title);
    g->drawAni(menu, g->m_centerX, g->m_centerY - aboveCentre * g->m_scale, guide::row, &m_guideTicker);
}

rt::Vec2 LobbyMessages::getMsgPos(int object) {
    VXGraphics* g = graphics();
    // Fixes the size for the lookup, so the point does not depend on the size at which the caller
    // is drawing.
    const ScopedAniSize size(g, 1);
    return g->getObjPos(findOrLoadAnimation(art::menuUnit::name), art::menuUnit::squad::row,
                        art::menuUnit::squad::places, object, {g->m_centerX, g->m_bottomPanelHeight});
}
