/*
 * Draws the page of recruit offers: a heading with points, shuffle and advert buttons, then a card
 * for each slot. During a draw the heading and the cards propose a place for the idle hint through
 * m_hintTarget, and drawIdleHint uses the last proposal at the end. Buttons hand over to the
 * recruiting methods, while the offers' state comes from record() and their figures from
 * m_volunteers.
 */
#include "Game/screens/LobbyRecruit.h"

#include "Game/battle/DialogueManager.h"
#include "Game/data/GameTables.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/units/Roster.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/screens/UnitLook.h"
#include "content/art/dialogue/pointers.h"
#include "content/art/menu_unit/recruit.h"
#include "content/art/tarn_fx/footer.h"
#include "content/strings/recruit.h"
#include "engine/core/VXUtil.h"

#include <fmt/format.h>

namespace {

namespace ui = art::menuUnit;
namespace look = ui::recruit;

std::string waitText(std::int64_t seconds) {
    return '(' + VXUtil::TimeToString2(seconds) + ')';
}

} // namespace

void LobbyRecruit::drawOffers(bool active) {
    namespace mainButton = art::tarnFx::closed;
    VXGraphics* g = m_graphics;
    LobbyMain& lobby = lobbyMain();
    const rt::Vec2 topCentre{g->m_centerX, 0};
    // Cleared on every draw, so the hint cannot point at a button that has since become unusable.
    m_hintTarget.reset();

    lobby.drawBackdrop(topCentre);
    m_page.draw(active, [&](int, float middle) {
        // The page gives the item's middle, but rows are placed from the top: a middle of 480 and
        // an item size of 800 give 80.
        rt::Vec2 point{g->m_centerX, middle - static_cast<float>(m_page.itemSize / 2)};
        const PlacedRow heading(m_menuAni, look::row, point);
        drawHeading(heading, active);
        point.y += heading.areaOf(look::points).height;
        for (int slot = 0; slot < RecruitInfo::offerCount; ++slot) {
            // Each card gets its own PlacedRow at the current height, as the heading's row stays
            // at the top of the page.
            drawOffer(slot, {m_menuAni, look::row, point}, active);
            point.y += heading.areaOf(look::card).height;
        }
    });
    // The bars follow the page so that scrolled cards pass beneath them.
    lobby.drawAssetInfoBase(topCentre);
    lobby.drawFooterMenu(false);
    g->drawEmptyButton(lobby.m_effectAni, mainButton::row, mainButton::frame, {0, g->m_height},
                       [this] { doButtonClose(); }, {.touchable = active});
    drawIdleHint();
}

void LobbyRecruit::drawHeading(const PlacedRow& heading, bool active) {
    const RecruitInfo& recruit = record();
    const int limit = recruit.getInt(RecruitStat::PointLimit);
    // At the point limit there is nothing to wait for, so the time is 0 and the text below is
    // blank.
    const std::int64_t untilPoint = recruit.points() < limit ? recruit.getRemainTime() : 0;
    heading.draw(look::office);
    heading.setText(look::points, look::pointsCount,
                    fmt::format("{} : {}/{}", uiText(str::recruit::points), recruit.points(), limit));
    heading.setText(look::points, look::pointsWait, untilPoint > 0 ? waitText(untilPoint) : " ");
    heading.draw(look::points);

    const ButtonOptions onPage{.touchable = active, .scroll = &m_page};
    heading.drawButton(
        look::shuffleButton, recruit.canRecruit(), [this] { doButtonReRecruit(); }, onPage);
    // Shuffling is the fallback for the hint. A card drawn later with tries left replaces it, and
    // with tries in slots 0 and 2 the hint goes to slot 2.
    if (recruit.canRecruit())
        m_hintTarget = heading.pointOf(look::shuffleButton, look::shuffleButtonMiddle);

    // The advert is ready just when the remaining time is below zero; at exactly zero the wait is
    // still shown.
    if (const std::int64_t untilAd = userData().getRemainTime(Stamp::RecruitAd); untilAd < 0) {
        heading.setText(look::adButton, look::adButtonWait, uiText(str::recruit::watchAd));
        heading.drawButton(
            look::adButton, [] { doButtonReRecruitAD(); }, onPage);
    } else {
        heading.setText(look::adButton, look::adButtonWait, waitText(untilAd));
        heading.drawGrey(look::adButton);
    }
}

// A slot without a unit shows the bare card. For rare units and above, the rays go behind the
// figure and the sparkles in front of it, so the order of the three draws matters.
void LobbyRecruit::drawOffer(int slot, const PlacedRow& card, bool active) {
    constexpr float figureZoom = 0.8f; // the giants stay under their name
    Volunteer& volunteer = m_volunteers[slot];
    card.draw(look::card);
    if (!volunteer.unit)
        return;
    const PlayerInfo& unit = *volunteer.unit;
    const rt::Vec2 feet = card.pointOf(look::offer, look::offerFigure);
    const bool shines = unit.rarity() >= rarity::rare;
    if (shines)
        m_graphics->drawAni(m_menuAni, feet, ui::recruitRays::row, &volunteer.raysTicker);
    volunteer.draw(feet, figureZoom);
    if (shines)
        m_graphics->drawAni(m_menuAni, feet, ui::recruitSparkles::row, &volunteer.sparkleTicker);

    card.setText(look::offer, look::offerTitle, fmt::format("{} - {}", tables().getName(unit.id()), rarityText(unit)));
    // Exactly one of the two stone marks is visible. Both are set each time because the cards
    // share the same art and would otherwise keep the previous card's choice.
    card.setVisible(look::offer, look::offerUnitStone, roster::usesUnitStones(unit));
    card.setVisible(look::offer, look::offerZombieStone, !roster::usesUnitStones(unit));
    card.draw(look::offer);
    drawStars(unit, card.pointOf(look::offer, look::offerStars));

    // The per-slot values are consecutive in RecruitStat, so the slot number is the offset.
    if (record().getInt(RecruitStat::Recruited + slot) != 0)
        card.draw(look::recruited);
    else
        drawOfferButtons(slot, card, active);
}

void LobbyRecruit::drawOfferButtons(int slot, const PlacedRow& card, bool active) {
    constexpr int largestPlainPrice = 99'999;
    const std::int64_t secondsLeft = record().getSlotRemainTime(slot);
    card.setText(look::time, look::timeLeft, uiText(str::recruit::leavesIn) + VXUtil::TimeToString2(secondsLeft));
    card.draw(look::time);

    card.setText(look::jewelButton, look::jewelButtonPrice,
                 VXUtil::addComma(record().getInt(RecruitStat::JewelPrice + slot), true, largestPlainPrice));
    card.setText(look::tryButton, look::tryButtonLabel, tryText(slot));
    // With less than a second left both buttons are drawn grey and take no touches. The return
    // also keeps such a card from becoming the hint's target.
    if (secondsLeft < 1) {
        card.drawGrey(look::jewelButton);
        card.drawGrey(look::tryButton);
        return;
    }

    const ButtonOptions onPage{.touchable = active, .scroll = &m_page};
    Volunteer& volunteer = m_volunteers[slot];
    card.drawButton(
        look::jewelButton, [this, slot] { doButtonJewelTryRecruitPopup(slot); }, onPage);
    if (volunteer.unit->rarity() >= rarity::rare) {
        m_graphics->drawAni(m_menuAni, card.pointOf(look::jewelButton, look::jewelButtonMiddle),
                            ui::recruitButtonShine::row, &volunteer.shineTicker);
    }
    // The jewel button does not depend on the tries; they govern just the free attempt and whether
    // this card may claim the hint.
    const bool canTry = triesLeft(slot) > 0;
    card.drawButton(
        look::tryButton, canTry, [this, slot] { doButtonNormalTryRecruit(slot); }, onPage);
    if (canTry)
        m_hintTarget = card.pointOf(look::tryButton, look::tryButtonMiddle);
}

// The hint uses the flag from the previous draw and then updates it. The countdown stops once it
// is below zero, so the hint stays until other code raises the value again. Starting from 1 with
// frames of 0.5, it passes 0.5 and 0, and the flag is set after it reaches -0.5.
void LobbyRecruit::drawIdleHint() {
    VXGraphics* g = m_graphics;
    if (m_hintShown && m_hintTarget) {
        g->drawAni(m_menuAni, *m_hintTarget, ui::recruitButtonShine::row, &m_hintShineTicker);
        g->drawAni(dialogueManager().m_dialogueAni, *m_hintTarget, art::dialogue::tappingHand::row, &m_hintHandTicker);
    }
    float& countdown = userData().m_idleHintCountdown;
    m_hintShown = countdown < 0;
    if (!m_hintShown)
        countdown -= g->m_frameTime;
}
