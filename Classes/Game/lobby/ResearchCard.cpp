/*
 * Draws a research's row in two passes at the same point: first the texts and picture, then the
 * button or the mark of the last level. The first pass hands back the place of the icon, which the
 * caller fills.
 */
#include "Game/lobby/ResearchCard.h"

#include "Game/data/LabInfo.h"
#include "Game/lobby/LobbyManager.h"
#include "content/art/menu_unit/cards.h"
#include "engine/core/VXUtil.h"
#include "engine/graphics/ScopedState.h"

namespace card = art::menuUnit::researchCard;

rt::Vec2 researchCard::draw(const LabInfo& research, rt::Vec2 point) {
    constexpr float aboutWidth = 390;
    VXGraphics* g = VXGraphics::Instance();
    VXAnimationInfo* ani = lobbyRoot().m_menuAni;
    const auto text = [&](int object, std::string_view value) {
        g->drawAniOneObjStr(ani, point, card::row, card::texts, object, value);
    };
    g->drawAniOneFrame(ani, point, card::row, card::back);
    text(card::textsTitle, research.m_name);
    if (research.isUnlocked())
        text(card::textsLevel, "Lv." + VXUtil::addComma(research.get(ResearchStat::Level)));
    {
        // The wrap width is given in screen units, so the design width is multiplied by both
        // scales: at scale 2 and size 0.5 it stays 390. The block ends the wrapping before the
        // value text is drawn.
        const ScopedLineWidth wrapped(g, aboutWidth * g->m_scale * g->m_aniState.size);
        text(card::textsAbout, research.m_desc);
    }
    text(card::textsValue, research.m_valueText);
    g->drawAniOneFrame(ani, point, card::row, card::picture);
    g->drawAniOneFrame(ani, point, card::row, card::rule);
    return g->getObjPos(ani, card::row, card::picture, card::pictureIcon, point);
}

void researchCard::drawButton(const LabInfo& research, rt::Vec2 point, const Action& action,
                              const ButtonOptions& options) {
    VXGraphics* g = VXGraphics::Instance();
    VXAnimationInfo* ani = lobbyRoot().m_menuAni;
    if (research.isMaxLevel()) {
        g->drawAniOneFrame(ani, point, card::row, card::maxLevel);
        return;
    }
    // The last level has returned above, so a next price exists from here on.
    const int currency = research.nextCurrency();
    // A price in any other currency has no face: the whole row is its button.
    if (currency < item::gold || currency > item::sapphire) {
        g->drawEmptyButton(ani, card::row, card::back, point, action, options);
        return;
    }
    // The level-up frames and the unlock frames must each follow the order of the item numbers
    // from gold to sapphire: gold adds 0, the next item 1.
    const int frame = (research.isUnlocked() ? card::levelUp : card::unlock) + currency - item::gold;
    // Grey changes the look alone; action and options are passed on as they came.
    const ScopedShader shader(g, research.canDoLevelup() ? Shader::Normal : Shader::Gray);
    const VXBUTTON* button = g->drawButton(ani, card::row, frame, frame, point, action, options);
    // The price is drawn apart from the button, so it has to sink along with a pressed one.
    // Without a button there is no shift.
    const float sink = button && button->state != ButtonState::Idle ? g->m_pressOffset : 0;
    g->drawAniOneObjStr(ani, point.x, point.y + sink, card::row, frame, card::levelUpPrice,
                        research.nextPrice().displayText());
}
