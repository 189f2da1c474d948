#include "Game/data/GameTables.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/units/PassiveStats.h"
#include "Game/data/units/PlayerInfo.h"
#include "content/tables/hero.h"
#include "content/tables/unit.h"
#include "engine/core/VXSound.h"
#include "engine/shell/GameShell.h"

#include <fmt/format.h>

#include <algorithm>

std::string_view getGradeColorString(int rarity) {
    constexpr std::array<std::string_view, 10> colors{"bebebe", "0ea1ff", "ffc600", "d631ff", "59dd34",
                                                      "ff6000", "f50600", "ffa800", "90ff00", "ff3bfd"};
    return colors[std::clamp<int>(rarity, 0, colors.size() - 1)];
}

PlayerInfo::PlayerInfo() : Stat(UnitStat::Count) {
    set(UnitStat::Id, noId);
    set(UnitStat::Level, 1);
    set(UnitStat::Stars, 1);
}

void PlayerInfo::setGrade(int grade) {
    m_grade = std::clamp(grade, 0, gradeCount - 1);
}

void PlayerInfo::initSkill() {
    if (kind() == DataKind::Hero) {
        const DataRow row = tables().row(id());
        for (int index = 0; index < skillCount; ++index)
            loadSkill(index, row[table::hero::active1 + index]);
    } else if (kind() == DataKind::Army) {
        const DataRow row = tables().row(id());
        loadSkill(0, row[table::unit::active1]);
        loadSkill(1, row[table::unit::active2]);
        loadSkill(firstPassiveSkill, row[table::unit::passive1]);
        loadSkill(firstPassiveSkill + 1, row[table::unit::passive2]);
    }
}

void PlayerInfo::loadSkill(int index, int id) {
    SkillInfo& skill = m_skill[index];
    skill.m_owner = this;
    if (id >= 1) {
        skill.assign(id, index < firstPassiveSkill ? DataKind::ActiveSkill : DataKind::PassiveSkill, 1);
        return;
    }
    skill.set(SkillStat::Id, noId);
    skill.set(SkillStat::Level, 1);
    skill.set(SkillStat::Unlocked, 0);
}

void PlayerInfo::calPassiveAddStat() {
    constexpr int buffsOfAPassive = 2;
    for (const SkillInfo& skill : std::span(m_skill).subspan(firstPassiveSkill)) {
        if (!skill.exists() || !skill.canUse())
            continue;
        for (const BuffInfo& buff : std::span(skill.m_buffInfo).first(buffsOfAPassive)) {
            if (buff.type() != BuffType::None && buff.target() == BuffTarget::Self)
                calPassiveSkillStat(buff, *this);
        }
    }
}

void PlayerInfo::paste(const PlayerInfo& other) {
    for (int slot = 0; slot < slotCount(); ++slot)
        set(slot, other.get(slot));
    m_words = other.m_words;
    for (int index = 0; index < skillCount; ++index)
        m_skill[index].paste(other.m_skill[index]);
    calBaseStat();
}

void PlayerInfo::toString() const {
    if (kind() == DataKind::Hero)
        std::ranges::for_each(m_skill, &SkillInfo::toString);
}

VXInteger PlayerInfo::getPower(int grade) const {
    constexpr int hpPerPower = 5;
    const int shown = grade == current ? m_grade : std::clamp(grade, 0, gradeCount - 1);
    VXInteger power = get(UnitStat::GradeAttack + shown) + get(UnitStat::GradeDefence + shown) +
                      get(UnitStat::GradeHp + shown) / hpPerPower;
    if (get(UnitStat::LinkedId) > 0) {
        if (const PlayerInfo* linked = userData().findUnit(getInt(UnitStat::LinkedId)))
            power += linked->getPower(getInt(UnitStat::LinkedGrade));
    }
    power.setString();
    return power;
}

bool PlayerInfo::isHave() const {
    for (int grade = 0; grade < gradeCount && rarity() > rarity::lab; ++grade) {
        if (get(UnitStat::Copies + grade) > 0)
            return true;
    }
    return false;
}

void PlayerInfo::addCopy() {
    add(UnitStat::Copies, 1);
    m_firstObtained = get(UnitStat::EverObtained) == 0;
    set(UnitStat::EverObtained, 1);
}

void PlayerInfo::playEffect() const {
    const int voice = getInt(UnitStat::Voice);
    if (voice <= 0)
        return;
    const bool inGame = GameShell::Instance() && GameShell::Instance()->gameState() == GameState::InGame;
    VXSound::Instance()->playEffect(fmt::format("{}{}.mp3", voice, inGame ? "" : "_1"));
}
