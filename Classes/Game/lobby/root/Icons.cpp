/*
 * Draws the icons of items, units and skills out of the shared m_commonUiAni animation.
 * drawItemIcon chooses a routine by the kind of the id; the routine finds the picture and hands it
 * to an IconPen, which keeps one point and one size for as long as it lives. The framed unit icons
 * come together in drawPlayerIconBase, described by a UnitIcon. Parts are laid down from back to
 * front, so the order of the calls decides what covers what.
 */
#include "content/art/common_ui/icons.h"
#include "Game/data/DataId.h"
#include "Game/data/GameTables.h"
#include "Game/data/units/PlayerInfo.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/units/Player.h"
#include "content/art/common_ui/notice.h"
#include "content/tables/extra_item.h"
#include "content/tables/zombie.h"
#include "engine/graphics/ScopedState.h"

#include <fmt/format.h>

namespace {

namespace ui = art::commonUi;

constexpr int firstSpecialExtraItem = 400'001;
constexpr int specialExtraItemCount = 4;

// Draws parts of "common_ui" at one point, at a multiple of the current size.
class IconPen {
public:
    // The scale multiplies the size in force: at a current size of 0.5, a scale of 2 draws at 1.
    // The size holds until the pen is destroyed, which for a temporary pen is the end of its
    // statement.
    IconPen(rt::Vec2 point, float scale) : m_point(point), m_size(g, g->m_aniState.size * scale) {}

    // A negative frame draws nothing. Callers rely on this when they pass a number minus one:
    // class 0 becomes frame -1 and leaves no mark.
    void frame(int row, int frame) const {
        if (frame >= 0)
            g->drawAniOneFrame(g->m_commonUiAni, m_point, row, frame);
    }
    void object(int row, int frame, int object) const {
        g->drawAniOneObj(g->m_commonUiAni, m_point, row, frame, object);
    }
    void text(int row, int frame, int object, std::string_view text) const {
        g->drawAniOneObjStr(g->m_commonUiAni, m_point, row, frame, object, text);
    }
    void tileBack(int tile) const { object(ui::tiles::row, tile, ui::tiles::plainBack); }
    void tileRim(int tile) const { object(ui::tiles::row, tile, ui::tiles::plainRim); }

    // The picture goes between the back and the rim of the tile, so the rim covers its edge.
    void picture(int row, int picture, bool framed, int tile) const {
        if (framed)
            tileBack(tile);
        frame(row, picture);
        if (framed)
            tileRim(tile);
    }

    // Has to stay above m_size, whose initialiser reads it: members are initialised in the order
    // of their declaration.
    VXGraphics* const g = VXGraphics::Instance();

private:
    rt::Vec2 m_point;
    ScopedAniSize m_size;
};

int tileOfGrade(int grade) {
    // The upper bound stops one short of the hero tile, which drawPlayerIconBase chooses by the
    // hero flag and not by grade. A grade outside the range takes the nearest tile.
    return std::clamp(grade + 1, ui::tiles::plain, ui::tiles::hero - 1);
}

// The pictures of the content ids, in the row of items.
int contentPicture(int id) {
    constexpr int firstTicket = 170'001;
    constexpr int ticketCount = 9999;
    // The end is exclusive: 170'001 + 9999 is 180'000, so the last id that counts is 179'999.
    if (id >= firstTicket && id < firstTicket + ticketCount)
        return ui::items::serum;
    constexpr std::pair<int, int> pictures[] = {{battleContent::boss, ui::items::bossContent},
                                                {battleContent::stage, ui::items::stageContent},
                                                {battleContent::camp, ui::items::campContent},
                                                {battleContent::arena, ui::items::arenaContent},
                                                {battleContent::guild, ui::items::guildContent}};
    for (const auto& [content, picture] : pictures) {
        if (content == id)
            return picture;
    }
    return UnitIcon::none;
}

void drawContentIcon(const IconPen& pen, int id, bool framed) {
    pen.frame(ui::contentBack::row, ui::contentBack::frame);
    pen.frame(ui::items::row, contentPicture(id));
    if (framed)
        pen.frame(ui::contentRim::row, ui::contentRim::frame);
}

// Takes the base Stat, so that PlayerInfo and Player can share it. Heroes get neither a badge nor
// an enchant text, whatever their stats hold.
UnitIcon fullIconOf(const Stat& unit) {
    const bool hero = unit.getInt(UnitStat::Kind) == static_cast<int>(DataKind::Hero);
    return {.face = unit.getInt(UnitStat::Face),
            .grade = unit.getInt(UnitStat::Rarity),
            .level = unit.getInt(UnitStat::Level),
            .badge = hero ? UnitIcon::none : unit.getInt(UnitStat::Stars),
            .enchant = hero ? UnitIcon::none : unit.getInt(UnitStat::Enchant),
            .unitClass = unit.getInt(UnitStat::Upgradable),
            .hero = hero};
}

} // namespace

void LobbyManager::drawItemIcon(rt::Vec2 point, int id, float scale, bool framed) {
    switch (dataKindOf(id)) {
    // These kinds pass true and not framed, so they have a tile even where the caller asks for
    // none.
    case DataKind::Hero:
    case DataKind::Army:
    case DataKind::Upgrade:
    case DataKind::Base:
    case DataKind::Reserved600000: drawSmallFace(point, id, scale, true); break;
    case DataKind::Zombie: drawSmallFace(point, id, scale, framed); break;
    case DataKind::ExtraItem:
    case DataKind::Reserved400000: drawExtraItem(point, id, scale, framed); break;
    case DataKind::Reserved100000: drawContentIcon({point, scale}, id, framed); break;
    case DataKind::Currency: drawMoneyItem(point, id, scale, framed); break;
    default: break;
    }
}

void LobbyManager::drawMoneyItem(rt::Vec2 point, int id, float scale, bool framed) {
    IconPen(point, scale).picture(ui::items::row, getIconIdx(id), framed, ui::tiles::money);
}

void LobbyManager::drawExtraItem(rt::Vec2 point, int id, float scale, bool framed) {
    const VXExcel& items = tables().m_extraItem;
    const DataRow row(items, items.findRow(table::extraItem::id, id));
    // An id without a row draws nothing, not even an empty tile. This also holds for the special
    // items below, though they take no value from the row.
    if (!row)
        return;
    const IconPen pen(point, scale);
    // The special items have pictures in a row of their own, in the order of their ids: 400'003
    // gives frame 2. Their tile is plain, without regard to grade.
    if (id >= firstSpecialExtraItem && id < firstSpecialExtraItem + specialExtraItemCount)
        pen.picture(ui::specialItems::row, id - firstSpecialExtraItem, framed, ui::tiles::plain);
    else
        pen.picture(ui::items::row, row[table::extraItem::icon], framed, tileOfGrade(row[table::extraItem::grade]));
}

void LobbyManager::drawSmallFace(rt::Vec2 point, int id, float scale, bool framed, int tileFrame) {
    if (id == noId)
        return;
    const IconPen pen(point, scale);
    // Only the first group follows the caller's tileFrame; heroes and zombies are always on the
    // plain tile. Zombies also have their own row of faces, with the number read straight from the
    // zombie table because getIconIdx does not cover them.
    switch (dataKindOf(id)) {
    case DataKind::Army:
    case DataKind::Upgrade:
    case DataKind::Base:
    case DataKind::Currency:
    case DataKind::Reserved600000: pen.picture(ui::faces::row, getIconIdx(id), framed, tileFrame); break;
    case DataKind::Hero: pen.picture(ui::faces::row, getIconIdx(id), framed, ui::tiles::plain); break;
    case DataKind::Zombie:
        pen.picture(ui::zombieFaces::row, tables().getData(id, table::zombie::face), framed, ui::tiles::plain);
        break;
    default: break;
    }
}

void LobbyManager::drawSmallFace(rt::Vec2 point, const PlayerInfo& unit, float scale) {
    // The face number of an enemy hero counts within a different row, so the row has to be chosen
    // together with it.
    const int row = unit.kind() == DataKind::EnemyHero ? ui::enemyHeroFaces::row : ui::faces::row;
    IconPen(point, scale).frame(row, unit.getInt(UnitStat::Face));
}

void LobbyManager::drawPlayerOnlyIcon(rt::Vec2 point, const PlayerInfo* unit, float scale, int badge, bool showLevel,
                                      bool showEnchant) {
    if (!unit)
        return;
    // unitClass is not filled in here and keeps the default of UnitIcon, unlike in fullIconOf. The
    // badge is the caller's choice and not the unit's stars.
    drawPlayerIconBase(point,
                       {.face = unit->getInt(UnitStat::Face),
                        .grade = unit->rarity(),
                        .level = showLevel ? unit->level() : UnitIcon::none,
                        .badge = badge,
                        .enchant = showEnchant ? unit->getInt(UnitStat::Enchant) : UnitIcon::none,
                        .hero = unit->kind() == DataKind::Hero},
                       scale);
}

void LobbyManager::drawPlayerIconBase(rt::Vec2 point, const UnitIcon& icon, float scale) {
    const IconPen pen(point, scale);
    const int tile = icon.hero ? ui::tiles::hero : tileOfGrade(icon.grade);
    pen.tileBack(tile);
    {
        // A zombie is always mirrored, while other units keep the flip that is in force. The
        // braces end the mirroring before the class mark and the texts, which would otherwise be
        // turned as well.
        const ScopedFlip mirrored(pen.g, icon.zombie || pen.g->m_aniState.flip);
        pen.frame(icon.zombie ? ui::zombieFaces::row : ui::faces::row, icon.face);
    }
    pen.frame(ui::classes::row, icon.unitClass - 1);
    // A locked unit loses its rim, but a locked hero keeps it.
    if (icon.hero || !icon.locked)
        pen.tileRim(tile);
    if (icon.locked) {
        // The lock is drawn with the normal shader even if the caller has set another for the
        // whole icon. The caller's shader is back for the texts and the badge.
        const ScopedShader inColour(pen.g, Shader::Normal);
        pen.frame(ui::lock::row, ui::lock::frame);
    }
    namespace texts = ui::unitTexts;
    // Compared with none and not with zero, unlike the level below, which is left out when it is
    // zero or negative.
    if (icon.enchant != UnitIcon::none)
        pen.text(texts::row, texts::corners, texts::cornersEnchant, fmt::format("+{}", icon.enchant));
    if (icon.level > 0)
        pen.text(texts::row, texts::corners, texts::cornersLevel, fmt::format("Lv{}", icon.level));
    // Badges count from 1 and frames from 0: badge 3 is frame 2, and badge 0 draws nothing.
    pen.frame(ui::badges::row, icon.badge - 1);
}

void LobbyManager::drawPlayerIcon(rt::Vec2 point, const PlayerInfo& unit, float scale, bool locked) {
    // Locked and zombie are not part of fullIconOf, so they have to be added before the icon is
    // drawn.
    UnitIcon icon = fullIconOf(unit);
    icon.locked = locked;
    icon.zombie = unit.kind() == DataKind::Zombie;
    drawPlayerIconBase(point, icon, scale);
}

void LobbyManager::drawPlayerIcon(rt::Vec2 point, const Player& unit, float scale) {
    drawPlayerIconBase(point, fullIconOf(unit), scale);
}

void LobbyManager::drawPlayerClass(rt::Vec2 point, int unitClass, bool atCorner) {
    constexpr rt::Vec2 corner{-29, 31};
    const VXGraphics* g = VXGraphics::Instance();
    // The offset is in unscaled units and grows with the icon: with m_scale 2 and size 1 the mark
    // moves by (-58, 62). The pen's scale is 1 because it already starts from the same current
    // size.
    IconPen(atCorner ? point + corner * (g->m_scale * g->m_aniState.size) : point, 1)
        .frame(ui::classes::row, unitClass - 1);
}

void LobbyManager::drawGradeIcon(rt::Vec2 point, int grade, float scale) {
    IconPen(point, scale).frame(ui::gradeIcons::row, grade);
}

void LobbyManager::drawCanUpgradeMark(rt::Vec2 point) {
    IconPen(point, 1).frame(ui::notice::row, ui::notice::frame);
}

void LobbyManager::drawHeroStar(rt::Vec2 point, int stars) {
    IconPen(point, 1).frame(ui::heroStars::row, stars - 1);
}

void LobbyManager::drawHeroEnchantLevel(rt::Vec2 point, int grade, int level) {
    constexpr int highestMark = 3;
    // There are marks for levels 1 to 3. A level outside them draws nothing and is not held at the
    // nearest mark.
    if (level < 1 || level > highestMark)
        return;
    const IconPen pen(point, 1);
    const ScopedTint tinted(pen.g, getGradeColor(grade));
    pen.frame(ui::enchantMarks::row, level - 1);
}

void LobbyManager::drawSkillIcon(rt::Vec2 point, const SkillInfo& skill, bool framed, bool showLevel, float scale) {
    const IconPen pen(point, scale);
    // An empty skill slot shows the back of the frame in place of a picture, and nothing at all
    // when it is unframed.
    if (skill.exists())
        pen.frame(skill.kind() == DataKind::ActiveSkill ? ui::activeSkills::row : ui::otherSkills::row,
                  skill.getInt(SkillStat::Category));
    else if (framed)
        pen.object(ui::skillFrame::row, ui::skillFrame::frame, ui::skillFrame::back);
    // Comes after the picture, and for an empty slot too, so that the rim lies on top in both
    // cases.
    if (framed)
        pen.object(ui::skillFrame::row, ui::skillFrame::frame, ui::skillFrame::rim);
    if (!showLevel || !skill.exists())
        return;
    namespace badge = ui::skillLevel;
    pen.object(badge::row, badge::frame, badge::disc);
    pen.object(badge::row, badge::frame, badge::rim);
    pen.text(badge::row, badge::frame, badge::level, std::to_string(skill.level()));
}
