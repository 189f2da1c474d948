/*
 * Draws the lobby's wallet bar and the squad on its shelf, with damage, health and skill names
 * from the running battle. drawDeck runs every part of the squad: it ranks the slots by damage,
 * gives each a target place, eases its face there, then draws the member or empty slot and lays a
 * button over the place. Positions and banner state live in the deck, by slot, so they carry over
 * from one frame to the next. A place is a position on the shelf and a slot an index into the
 * deck; the two differ once the ranking changes.
 */
#include "content/art/menu_unit/bars.h"

#include "Game/battle/GameManager.h"
#include "Game/battle/InGameUI.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/units/PlayerInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/units/Battlefield.h"
#include "Game/units/FloatingText.h"
#include "Game/units/GameMessageManager.h"
#include "Game/units/Player.h"
#include "Game/units/UnitArt.h"
#include "content/art/menu_unit/footer.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/graphics/VXAnimationInfo.h"

#include <limits>

namespace {

namespace ui = art::menuUnit;
namespace bars = ui::bars;
namespace squad = ui::squad;

// The wallets stand in the order of their places in the art frame.
struct WalletRow {
    int frame = 0;
    std::span<const Wallet> wallets;
};

WalletRow walletRowOf(WalletLayout layout) {
    using enum Wallet;
    // These arrays are static because the returned span points into them after the function has
    // ended.
    static constexpr Wallet standard[] = {Gold, Jewel, Sapphire, UnitStone, ZombieStone};
    static constexpr Wallet shop[] = {Gold, Jewel, Cell, Serum};
    static constexpr Wallet party[] = {Gold, Jewel, UnitStone, ZombieStone, SoulStone};
    switch (layout) {
    case WalletLayout::Shop: return {bars::shopWallets, shop};
    case WalletLayout::Party: return {bars::partyWallets, party};
    default: return {bars::standardWallets, standard};
    }
}

// Gives the filled part of the health bar, from 0 to 1. Missing health or a maximum of zero gives
// 0, which also keeps the division from a zero divisor, and health above the maximum counts as
// full.
float healthShare(const Player& unit) {
    constexpr int steps = 1000;
    if (unit.hp() <= 0 || unit.maxHp() <= 0)
        return 0;
    // Exact division allocates, so it is left to the numbers that no double holds.
    const double most = unit.maxHp().getDouble();
    // When the maximum is too large for a double, health is multiplied by 1000 before the exact
    // division, and the small quotient is then converted: 250 becomes 0.25.
    const double share = most < std::numeric_limits<double>::max()
                             ? unit.hp().getDouble() / most
                             : (unit.hp() * steps / unit.maxHp()).getDouble() / steps;
    return static_cast<float>(std::min(share, 1.0));
}

// A whole number of at most 4 either way, drawn anew at each call, so the banner trembles while it
// shows.
float shake() {
    constexpr int widest = 4;
    const int distance = VXRandomUtility::getRandomIntValue(0, widest);
    return static_cast<float>(VXRandomUtility::getRandomIntValue(0, 1) == 0 ? distance : -distance);
}

} // namespace

// With the toggle, the bar follows the panel's position and gets the button that raises or lowers
// it. Without it, the bar stands at the lowered reference and has no button. An inactive screen
// still shows the button but takes no touch on it.
void LobbyMain::drawAssetInfo(bool active, bool toggle, WalletLayout layout) {
    VXGraphics* g = m_graphics;
    g->setColor(rgb::black);
    const LobbyPanel& panel = g->m_lobbyPanel;
    const rt::Vec2 point = toggle ? panel.position() : panel.loweredReference();
    drawBackdrop(point);
    drawWallets(point, layout);
    if (toggle) {
        const int frame = panel.isRaised() ? bars::lowerButton : bars::raiseButton;
        g->drawButton(m_menuAni, bars::row, frame, frame, point, [g] { g->doChangeLobbyUIH(); }, {.touchable = active});
    }
}

void LobbyMain::drawBackdrop(rt::Vec2 point) {
    m_graphics->drawAniOneFrame(m_menuAni, point, ui::panel::row, ui::panel::backdrop);
}

void LobbyMain::drawWallets(rt::Vec2 point, WalletLayout layout) {
    constexpr int objectsPerWallet = 3;

    const WalletRow row = walletRowOf(layout);
    m_graphics->drawAniOneFrame(m_menuAni, point, bars::row, bars::walletBar);
    // The amounts lie three objects apart, so the third wallet writes to standardWalletsAmount +
    // 6. All three layouts count from the standard frame's first amount, so their frames must
    // number the amounts alike.
    int amount = bars::standardWalletsAmount;
    for (const Wallet wallet : row.wallets) {
        m_graphics->setObjStr(m_menuAni, bars::row, row.frame, amount, userData().wallet(wallet).str());
        amount += objectsPerWallet;
    }
    m_graphics->drawAniOneFrame(m_menuAni, point, bars::row, row.frame);
}

float LobbyMain::footerHeight() const {
    return m_graphics->requireHitRect(m_menuAni, ui::footer::row, ui::footer::height).height;
}

rt::Vec2 LobbyMain::squadPlace(int place) const {
    // Measures at size 1, so that an animation size set by the caller does not move the places.
    const ScopedAniSize natural(m_graphics, 1);
    return m_graphics->getObjPos(m_menuAni, squad::row, squad::places, squad::placesFace + place, m_anchor);
}

void LobbyMain::drawDeck(bool active) {
    constexpr float easePerSecond = 5;

    VXGraphics* g = m_graphics;
    NormalBattleInfo& deck = *userData().m_normalBattle;
    g->drawAniOneFrame(m_menuAni, m_anchor, squad::row, squad::shelf);
    g->drawAniOneFrame(m_menuAni, m_anchor, squad::row, squad::places, &m_squadTicker);
    deck.calDamageRank();
    // If m_rankOrder[0] is 3, slot 3 is sent to the first place, and a tap there passes 3 to
    // doButtonDeck.
    for (int place = 0; place < deck.m_slotSize; ++place) {
        const int slot = deck.m_rankOrder[place];
        const rt::Vec2 target = deck.m_deckTargetPos[slot] = squadPlace(place);
        rt::Vec2& current = deck.m_deckPos[slot];
        // Moves by a share of the remaining gap: a frame of 0.02 seconds covers a tenth of it, so
        // 100 shrinks to 90 and then to 81.
        current = current + (target - current) * (g->m_deltaTime * easePerSecond);
        if (const PlayerInfo* unit = deck.getSlot(slot))
            drawSquadMember(deck, slot, *unit);
        else
            drawEmptySlot(deck, slot, target);
        // The button lies at the target and not at the sliding face, so the touch areas do not
        // move with the faces. The slot is captured by value, since the loop moves on before a tap
        // arrives.
        g->drawEmptyButton(m_menuAni, bars::row, bars::slot, target, [this, slot] { doButtonDeck(slot); },
                           {.touchable = active});
    }
    if (GameMessageManager* messages = gameManager().m_gameMessageManager.get();
        messages && userData().m_options.showBattleInfo)
        messages->lobbyPaint();
}

// A member with no fighter on the field is grey, together with its damage text.
void LobbyMain::drawSquadMember(NormalBattleInfo& deck, int slot, const PlayerInfo& unit) {
    const ScopedShader shader(m_graphics, deck.m_slotPlayer[slot] ? Shader::Normal : Shader::Gray);
    if (userData().m_options.showBattleInfo)
        drawBattleInfo(deck, slot);
    drawDeckFace(deck.m_deckPos[slot], unit);
}

// The damage shows even without a fighter. Health and skill name need one, and drawSkillBanner
// relies on the check made here when it dereferences the slot's player.
void LobbyMain::drawBattleInfo(NormalBattleInfo& deck, int slot) {
    VXGraphics* g = m_graphics;
    const rt::Vec2 point = deck.m_deckPos[slot];
    g->setObjStr(m_menuAni, squad::row, squad::damage, squad::damageText, deck.m_slotDamage[slot].displayText());
    g->drawAniOneFrame(m_menuAni, point, squad::row, squad::damage);

    const Player* fighter = deck.m_slotPlayer[slot];
    if (!fighter)
        return;
    drawHealth(*fighter, point);
    drawSkillBanner(deck, slot);
}

void LobbyMain::drawHealth(const Player& fighter, rt::Vec2 point) {
    VXGraphics* g = m_graphics;
    g->drawAniOneFrame(m_menuAni, point, ui::health::row, ui::health::track);
    if (const float share = healthShare(fighter); share > 0) {
        // The full bar is drawn through a clip cut to the share: at 0.4, a bar 100 wide shows its
        // left 40. The clip takes its place and size from the track, so track and fill must line
        // up in the art.
        const HITRECT& full = g->requireHitRect(m_menuAni, ui::health::row, ui::health::track);
        const ScopedClip clip(g, point.x + full.x, point.y + full.y, full.width * share, full.height);
        g->drawAniOneFrame(m_menuAni, point, ui::health::row, ui::health::fill);
    }
}

// Plays the skill's name once above the face. The deck remembers the skill being shown, so the
// banner runs to its end even after the fighter drops its flag.
void LobbyMain::drawSkillBanner(NormalBattleInfo& deck, int slot) {
    constexpr float bannerSize = 0.8f;
    constexpr float rise = 50;

    const Player& fighter = *deck.m_slotPlayer[slot];
    auto& showing = deck.m_viewFlag[slot];
    int& skill = deck.m_viewValue[slot];
    VXTicker& ticker = deck.m_viewTicker[slot];
    // A new banner starts when none is showing or the skill has changed. Without the second check
    // on the same skill, the ticker would be reset in each frame and the animation would stay at
    // its beginning.
    if (fighter.m_bShowSkillName && (!showing || skill != fighter.m_skillIndex)) {
        showing = true;
        skill = fighter.m_skillIndex;
        ticker.reset(VXTicker::once);
    }
    if (!showing)
        return;

    VXGraphics* g = m_graphics;
    VXAnimationInfo* hud = inGameUI().m_gameUiAni;
    // The name is set in all frames of the row, because the animation moves through them.
    g->setObjStrAllFrame(hud, hudArt::skillNameRow, hudArt::skillNameText, fighter.m_skill[skill].m_text);
    // The banner stands 46 to 54 above the face and up to 4 to either side, before scaling.
    const rt::Vec2 offset{shake(), -(rise + shake())};
    const ScopedAniSize size(g, bannerSize);
    const rt::Vec2 point = deck.m_deckPos[slot] + offset * g->m_scale;
    // A true result means that the animation has ended: the state is cleared for the next skill,
    // and no text box is claimed for this frame.
    if (g->drawAni(hud, point, hudArt::skillNameRow, &ticker)) {
        showing = false;
        ticker.reset(VXTicker::once);
        return;
    }
    // Told to scripts, which look for tags that lie on the battle's other texts.
    floating::claim(battlefield::floatingTextBox({hud, hudArt::skillNameRow, ticker.frame, hudArt::skillNameText,
                                                  fighter.m_skill[skill].m_text, point, true}));
}

void LobbyMain::drawDeckFace(rt::Vec2 point, const PlayerInfo& unit) {
    constexpr float faceScale = 0.9f;
    // The badge number is the sum of both values: 3 stars and grade 2 give 5.
    LobbyManager::drawPlayerOnlyIcon(point, &unit, faceScale, unit.getInt(UnitStat::Stars) + unit.grade());
}

void LobbyMain::drawEmptySlot(const NormalBattleInfo& deck, int slot, rt::Vec2 point) {
    VXGraphics* g = m_graphics;
    // Locks belong to the normal battle's deck, recognised by its address. In any other deck, an
    // empty slot is drawn as open whatever m_slotOpen says.
    const bool canLock = &deck == userData().m_normalBattle.get();
    if (!canLock || deck.m_slotOpen[slot]) {
        g->drawAniOneFrame(m_menuAni, point, bars::row, bars::openSlot, &m_emptySlotTickers[slot]);
        return;
    }
    g->drawAniOneObj(m_menuAni, point, bars::row, bars::lockedSlot, bars::lockedSlotWell);
    g->drawAniOneObj(m_menuAni, point, bars::row, bars::lockedSlot, bars::lockedSlotLock);
    g->drawAniOneObjStr(m_menuAni, point, bars::row, bars::lockedSlot, bars::lockedSlotStage, deck.m_slotLabel[slot]);
}

// A locked slot ignores the tap. Otherwise the whole deck is opened for changing; the slot number
// serves just for the lock check.
void LobbyMain::doButtonDeck(int slot) {
    NormalBattleInfo& deck = *userData().m_normalBattle;
    if (!deck.m_slotOpen[slot])
        return;
    // Taken before setState, or the menu to return to would be the deck change itself.
    m_deckReturnMenu = menu();
    setState(LobbyMenu::DeckChange);
    setDeckChage(deck);
    lobbyRoot().hideBottomAD();
}

// Puts each slot at the place of its own number. Current and target positions are set together, so
// no face slides there; later calls of drawDeck ease from these places to the ranked ones.
void LobbyMain::resetDeckPos() {
    NormalBattleInfo& deck = *userData().m_normalBattle;
    deck.resetDamageRank();
    for (int slot = 0; slot < deck.m_slotSize; ++slot)
        deck.m_deckPos[slot] = deck.m_deckTargetPos[slot] = squadPlace(slot);
}
