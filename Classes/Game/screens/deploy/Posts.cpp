/*
 * Draws the lobby's list of defence posts and the popups that collect their gold. init pairs the
 * player's squads with skirmishes and lays out the list, so it has to run before drawMain. In a
 * frame, drawMain recounts gold when its timer runs out, follows a sliding panel, then draws the
 * posts, header, footer and fade, and an open popup last. m_state links the parts: the posts take
 * touches in the List view alone, and the two collect views put a popup over them.
 */
#include "Game/data/Animations.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/screens/LobbyCommand.h"
#include "content/art/armybase/deploy.h"
#include "content/art/armybase/shutter.h"
#include "content/art/popup/small_window.h"
#include "content/strings/deploy.h"
#include "engine/core/VXUtil.h"

namespace {

namespace base = art::armybase;
namespace post = base::post;
namespace header = base::headquarters;
namespace window = art::popup::smallWindow;

constexpr int neighbourhoods = 4;

// Changes the shared speed factor for as long as the returned object lives, so callers must keep
// it in a named local. With a factor of 1 and a boost of 2, everything timed by that factor runs
// at 2 inside the caller's scope. Without a boost the present value is written back unchanged.
ScopedValue<float> paceOf(const DefenceForce& squad) {
    float& speed = VXGraphics::Instance()->m_speedFactor;
    return {speed, squad.m_boostOn ? speed * squad.m_boostFactor : speed};
}

// The result can pass 1 when more is earned than the cap; drawGauge limits it.
float shareOfCap(const DefenceForce& squad) {
    return static_cast<float>(squad.m_earnedGold.getDouble() / squad.get(SquadStat::GoldCap).getDouble());
}

void drawNamePlate(const PlacedRow& row, const DefenceForce& squad) {
    // The index wraps round the chapters, so a squad whose index equals chapterCount takes the
    // first chapter's name again.
    row.setText(post::plate, post::plateName, userData().m_chapters[squad.m_index % chapterCount].name);
    row.draw(post::plate);
}

// The gauge's text lies over the whole track, however little of it is filled.
void drawGauge(VXAnimationInfo* ani, rt::Vec2 point, int frame, int areaFrame, float share, std::string_view text) {
    // Both gauges are drawn with the gold bar's object indices, which works only while the hour
    // bar keeps its fill and text at the same ones.
    static_assert(post::hourBarFill == post::goldBarFill && post::hourBarTime == post::goldBarAmount);
    VXGraphics* g = VXGraphics::Instance();
    if (share > 0) {
        // The fill is drawn at full size and cut by the clip. On a track 200 wide, a share of 0.25
        // shows 50 and a share of 1.3 shows the full 200. The clip ends with this block, so it
        // doesn't cut the text.
        rt::Rect filled = PlacedRow(ani, post::row, point).areaOf(areaFrame);
        filled.width *= std::min(share, 1.0f);
        const ScopedClip clip(g, filled);
        g->drawAniOneObj(ani, point, post::row, frame, post::goldBarFill);
    }
    g->drawAniOneObjStr(ani, point, post::row, frame, post::goldBarAmount, text);
}

} // namespace

LobbyCommand::LobbyCommand() : m_baseAni(findOrLoadAnimation(base::name)) {}

// The skirmishes are rebuilt in the order of the squads. A squad's skirmish must be added before
// setDefenceForceUnit, which looks it up to restart the defenders.
void LobbyCommand::init() {
    m_skirmishes.clear();
    for (const auto& squad : userData().m_squads) {
        m_skirmishes.emplace_back(*squad);
        for (const PostFigure& zombie : squad->m_zombies)
            zombie.animation();
        setDefenceForceUnit(*squad);
        setDefenceForceHero(*squad);
    }
    recountGold();
    resetUiCanvas();
    // Clearing the state first makes setState see a change, so the list is laid out even if the
    // List view was already set.
    m_state = DeployView::None;
    setState(DeployView::List);
    if (m_graphics->m_lobbyPanel.isRaised())
        m_graphics->releaseAllParticleEmitter();
}

void LobbyCommand::setDefenceForceUnit(const DefenceForce& squad) {
    if (!squad.m_unit)
        return;
    for (const PostFigure& soldier : squad.m_unit->members)
        soldier.animation();
    // A new skirmish has its defenders on row 0, the running row; this puts them on a firing row.
    skirmishOf(squad).restartDefenders();
}

// One figure serves all posts, so the last squad with a hero decides it. A squad without one
// leaves it as it was.
void LobbyCommand::setDefenceForceHero(const DefenceForce& squad) {
    if (!squad.m_hero)
        return;
    m_hero = squad.m_hero->m_figure;
    m_hero->animation();
}

void LobbyCommand::setState(StateId view) {
    if (std::exchange(m_state, view) != view)
        setScroll(view);
}

// The list fills the space between the banner and the footer: on a screen 1000 high, with the
// banner ending at 200 and a footer of 100, it gets 700. Other views keep the present layout.
void LobbyCommand::setScroll(StateId view) {
    if (view != DeployView::List)
        return;
    const rt::Rect banner = PlacedRow(m_baseAni, header::row, m_graphics->m_lobbyPanelY).areaOf(header::banner);
    const float rowHeight = PlacedRow(m_baseAni, base::firstPost::row, {}).areaOf(base::firstPost::street).height;
    const float top = banner.y + banner.height;
    const float footer = lobbyMain().footerHeight();
    m_list.layOut(static_cast<int>(m_skirmishes.size()), rowHeight, top, m_graphics->m_height - top - footer, footer);
    m_list.margin = 0;
}

// Laying out sends the list back to its top, so the position is put back afterwards. It is passed
// by value and therefore survives the reset of m_list.shown.
void LobbyCommand::layOutListAt(float position) {
    setScroll(DeployView::List);
    m_list.shown = m_list.target = position;
}

void LobbyCommand::drawMain(bool active) {
    constexpr float secondsBetweenCounts = 1;
    if (procTimer()) {
        setTimer(secondsBetweenCounts);
        recountGold();
    }
    // The banner moves with the panel, and the list's top hangs on the banner, so the list is laid
    // out again in each frame of the slide. Touches are off until it ends.
    if (m_graphics->m_lobbyPanel.isSliding()) {
        layOutListAt(m_list.shown + m_graphics->procLobbyUIH());
        active = false;
    }
    LobbyMain& lobby = lobbyMain();
    lobby.drawAssetInfo(active, true);
    drawDefenceForce(active);
    drawDefenceForceInfo(active);
    lobby.drawFooterMenu(active);
    if (active)
        m_graphics->setBackButtonAction([] { lobbyMain().doButtonShowFooterMenu(); });
    drawFade();

    if (m_state == DeployView::CollectOne)
        drawGetGoldPopup();
    else if (m_state == DeployView::CollectAll)
        drawGetAllGoldPopup();
}

void LobbyCommand::drawDefenceForceInfo(bool active) {
    const rt::Vec2 point = m_graphics->m_lobbyPanelY;
    const PlacedRow row(m_baseAni, header::row, point);
    row.setText(header::banner, header::bannerGold, userData().m_squadGold.displayText());
    row.draw(header::banner);
    m_graphics->drawAni(m_baseAni, point, base::lookout::row, &m_lookoutTicker);
    row.drawButton(header::collectAllButton, [this] { doShowGetAllGold(); },
                   {.touchable = active && m_state == DeployView::List});
}

void LobbyCommand::drawDefenceForce(bool active) {
    const bool touchable = active && m_state == DeployView::List;
    const auto& squads = userData().m_squads;
    // This loop stands outside the list's callback, so a post's progress doesn't depend on its row
    // being drawn. The pace is set again for drawing because running zombies move there.
    for (const auto& squad : squads) {
        const ScopedValue<float> pace = paceOf(*squad);
        procOneDefencdForceBattle(*squad);
    }
    m_list.draw(touchable, [&](int index, float y) {
        const ScopedValue<float> pace = paceOf(*squads[index]);
        drawOneDefenceForce(*squads[index], {m_graphics->m_lobbyPanelY.x, y}, touchable);
    });
}

// The order of the tests matters: m_building stays set on a post that has just opened, until its
// opening shutter has played. Such a post must be drawn as open, not as under construction.
void LobbyCommand::drawOneDefenceForce(DefenceForce& squad, rt::Vec2 point, bool touchable) {
    const ScopedClip street(m_graphics,
                            PlacedRow(m_baseAni, base::firstPost::row, point).areaOf(base::firstPost::street));
    const ButtonOptions inList{.touchable = touchable, .scroll = &m_list};
    if (squad.isOpen())
        drawOpenPost(squad, point, inList);
    else if (squad.m_building)
        drawConstruction(squad, point);
    else
        drawLockedPost(squad, point, inList);
}

void LobbyCommand::drawOpenPost(DefenceForce& squad, rt::Vec2 point, const ButtonOptions& inList) {
    {
        // Four costumes repeat along the list, so squad 5 wears costume 1. The scope closes before
        // the battle is drawn, which keeps the costume off the figures.
        const ScopedCostume neighbourhood(m_graphics, squad.m_index % neighbourhoods);
        PlacedRow(m_baseAni, squad.m_pictureRow, point).draw(base::firstPost::street);
    }
    drawOneDefenceForceBattle(squad, point);

    const PlacedRow row(m_baseAni, post::row, point);
    const std::string& earned = squad.m_earnedGold.displayText();
    // Either frame takes its texts at the collect button's object indices. With nothing earned the
    // frame is drawn as a plain picture and can't be pressed.
    const int takings = squad.m_earnedGold > 0 ? post::collectButton : post::nothingEarned;
    row.setText(takings, post::collectButtonGold, earned);
    row.setText(takings, post::collectButtonRate, squad.get(SquadStat::GoldPerHour).displayText() + "/1h");
    if (takings == post::collectButton)
        row.drawButton(
            takings, [this, &squad] { doShowGetGold(squad); }, inList);
    else
        row.draw(takings);
    drawNamePlate(row, squad);

    row.draw(post::hourTrack);
    // The bar shows the part of the hour still left: a countdown at half of DefenceForce::hour
    // fills half of it.
    drawGauge(m_baseAni, point, post::hourBar, post::hourBar, squad.m_goldCountdown / DefenceForce::hour,
              VXUtil::TimeToString3(static_cast<std::int64_t>(squad.m_goldCountdown)));
    row.draw(post::goldTrack);
    drawGauge(m_baseAni, point, post::goldBar, post::goldTrack, shareOfCap(squad),
              earned + "/" + squad.get(SquadStat::GoldCap).displayText());

    // Drawn last, so the opening shutter covers the post. Clearing m_building at its end keeps it
    // from playing again.
    if (squad.m_building && playShutter(squad, base::postOpening::row, point))
        squad.m_building = false;
}

void LobbyCommand::drawOneDefenceForceBattle(const DefenceForce& squad, rt::Vec2 point) {
    skirmishOf(squad).draw(point, squad.m_hero && m_hero ? &*m_hero : nullptr, m_heroTicker);
}

// Construction plays two shutter rows. When the first ends, m_buildPhase turns from false to true
// and the second begins; when that ends, the exchange returns true and construction finishes. The
// ticker is reset both times, so the next shutter row starts from its beginning.
void LobbyCommand::drawConstruction(DefenceForce& squad, rt::Vec2 point) {
    if (!playShutter(squad, squad.m_buildPhase ? base::shutterShut::row : base::shutterLightsOn::row, point))
        return;
    squad.m_openingTicker.reset(VXTicker::once);
    if (std::exchange(squad.m_buildPhase, true))
        finishConstruction(squad);
}

void LobbyCommand::drawLockedPost(DefenceForce& squad, rt::Vec2 point, const ButtonOptions& inList) {
    PlacedRow(m_baseAni, base::shutterShut::row, shutterPoint(point)).drawGrey(0);

    const PlacedRow row(m_baseAni, post::row, point);
    const int level = squad.getInt(SquadStat::RequiredLevel);
    row.draw(post::lockPlate);
    row.setText(post::lock, post::lockLevel, uiText(str::deploy::opensAtLevel, std::to_string(level)));
    row.draw(post::lock);
    row.setText(post::openButton, post::openButtonPrice, squad.get(SquadStat::JewelPrice).displayText());
    // The button is enabled from the required level itself: level 10 is enough for a post that
    // needs 10.
    row.drawButton(
        post::openButton, level <= userData().accountLevel(), [&squad] { doButtonOpenDefenceForcePopup(squad); },
        inList);
    row.draw(post::goldTrack);
    drawGauge(m_baseAni, point, post::goldBar, post::goldTrack, 0, squad.get(SquadStat::GoldCap).displayText());
    drawNamePlate(row, squad);
}

// True when the row has ended. The ticker belongs to the squad, so posts play their shutters
// independently.
bool LobbyCommand::playShutter(DefenceForce& squad, int row, rt::Vec2 point) {
    return m_graphics->drawAni(m_baseAni, shutterPoint(point), row, &squad.m_openingTicker);
}

// A shutter stands on its origin.
rt::Vec2 LobbyCommand::shutterPoint(rt::Vec2 point) const {
    // The point is the middle of the row, so half a row leads to its lower edge: a middle at 300
    // with rows of 200 gives 400.
    return {point.x, point.y + static_cast<float>(m_list.itemSize) / 2};
}

// Shared body of both gold popups. The caller's buttons are drawn inside the frame callback, after
// the window they lie on. The close button and the back button do the same thing.
template <typename DrawButtons>
void LobbyCommand::drawGoldPopup(const VXInteger& gold, DrawButtons drawButtons) {
    const PlacedRow row(findOrLoadAnimation(art::popup::name), window::row,
                        {m_graphics->m_centerX, m_graphics->m_centerY});
    const bool closed = drawPopupFrame(*this, [&] {
        const auto hide = [this] { doHideGoldPopup(); };
        row.setText(window::window, window::windowGold, gold.displayText());
        row.draw(window::window);
        row.draw(window::takings);
        row.drawButton(window::closeButton, hide);
        drawButtons(row);
        m_graphics->setBackButtonAction(hide);
    });
    // Not setState, which would send the list back to its top.
    if (closed)
        m_state = DeployView::List;
}

// m_popupSquad must point to a squad whenever the state is CollectOne.
void LobbyCommand::drawGetGoldPopup() {
    drawGoldPopup(m_popupSquad->m_earnedGold, [this](const PlacedRow& row) {
        row.drawButton(window::collectButton, [this] { doButtonGetGoldDefenceForce(*m_popupSquad, false); });
        row.drawButton(window::adButton, [this] { doButtonGetGoldAD(); });
    });
}

void LobbyCommand::drawGetAllGoldPopup() {
    drawGoldPopup(userData().m_squadGold, [this](const PlacedRow& row) {
        row.drawButton(window::collectAllButton, [this] { doButtonGetAllGold(false); });
    });
}
