/*
 * Puts the units of the real tables through staged fights and checks that their attacks hurt and
 * their skills have an effect. spar builds a fresh scene around one unit that may use one attack,
 * and the test then runs the stage until the dummy or the unit's own side shows the result. A
 * second test needs no fight: it looks up the face of each table row in the shared icon art.
 */
#include "Game/data/GameTables.h"
#include "Game/data/UserDataManager.h"
#include "Game/units/BulletManager.h"
#include "Game/units/FXManager.h"
#include "content/art/common_ui/icons.h"
#include "content/tables/active_skill.h"
#include "content/tables/base_unit.h"
#include "content/tables/hero.h"
#include "content/tables/unit.h"
#include "runtime/ContentMisses.h"
#include "tests/support/BattleStage.h"

#include <algorithm>

namespace {

// Hit points for the dummy, kept below the int limit of 2,147,483,647.
constexpr int plenty = 1'000'000'000;
constexpr int topGrade = 3;

// The player's units of the real tables, with their real art.
class ArmyRosterTest : public testing::Test, public test::BattleStage {
protected:
    ArmyRosterTest() : BattleStage(test::Content::RealPack) { userData().init(); }

    // Only the grade is at its top; the level is 1.
    static void describeFullyGrown(PlayerInfo& info, int id) {
        info.set(UnitStat::Id, id);
        info.setKind(DataKind::Army);
        info.set(UnitStat::Level, 1);
        info.setGrade(topGrade);
        info.initSkill();
        info.calBaseStat();
    }

    Player& addBystander(const test::UnitPlan& plan) {
        Player& unit = add(plan);
        unit.stopDelay(UnitTimer::Attack1);
        unit.m_walkSpeed = 0;
        return unit;
    }

    // A unit that may use only this attack walks past a wounded comrade and up to an enemy that never strikes back.
    Player& spar(const PlayerInfo& info, UnitTimer attack) {
        // The units pointer has to be taken again at once, as the old manager is replaced.
        // References from an earlier spar must not be used after this.
        battle.m_playerManager = std::make_unique<PlayerManager>();
        units = battle.m_playerManager.get();
        battle.m_bulletManager->init();
        battle.m_fxManager->init();
        // The tested unit starts at x 400 and at the dummy's height, so the patient stands 300
        // ahead of it and the dummy 1000.
        m_dummy =
            &addBystander({.x = 1400, .enemy = true, .stats = {{UnitStat::Hp, plenty}, {UnitStat::MaxHp, plenty}}});
        m_patient = &addBystander({.x = 700, .stats = {{UnitStat::Hp, 1}}});

        Player& unit = *units->addArmy(&info, rt::Vec2{400, m_dummy->m_pos.y}, false);
        // The loop stops the chosen timer too when it is one of the slots, as Attack1 is, so
        // setDelay has to follow it.
        for (int slot = 0; slot < Player::attackSlotCount; ++slot)
            unit.stopDelay(UnitTimer::Attack1 + slot);
        unit.setDelay(attack, 0);
        return unit;
    }

    static bool hasBuff(const Player& unit) {
        // An entry of type None is an empty place, so the size of m_buff says nothing.
        return std::ranges::any_of(unit.m_buff, [](const Buff& buff) { return buff.m_type != BuffType::None; });
    }

    bool dummyIsHurt() const { return m_dummy->hp() < m_dummy->maxHp(); }

    Player* m_dummy = nullptr;
    Player* m_patient = nullptr;
};

TEST_F(ArmyRosterTest, EveryAttackAndSkillDoesWhatItsTableSays) {
    const VXExcel& roster = tables().m_unit;
    for (int row = 0; row < roster.m_rows; ++row) {
        if (roster.getInt(row, table::unit::rarity) < 0)
            continue;
        PlayerInfo info;
        describeFullyGrown(info, roster.getInt(row, table::unit::id));
        SCOPED_TRACE(info.m_aniName);
        spar(info, info.id() == table::unit::ids::riotCop ? UnitTimer::Attack2 : UnitTimer::Attack1);
        EXPECT_TRUE(runUntil([&] { return dummyIsHurt(); }, 30));

        const bool hasHeroRows = roster.getInt(row, table::unit::subKind) == table::unit::subKindIs::hero;
        // Ends at the first missing skill, so a second one is tried only behind a first.
        for (int index = 0; index < 2 && info.m_skill[index].exists(); ++index) {
            const DataRow skill = tables().row(info.m_skill[index].id());
            const bool hurts = skill[table::activeSkill::damageGrowth] > 0;
            // Each skill needs a scene of its own: a dummy already hurt by the attack before would
            // pass the check at once. Skill 1 of a hero row runs on the timer after Skill1, that
            // of another row on the one after Attack2.
            const Player& unit = spar(info, (hasHeroRows ? UnitTimer::Skill1 : UnitTimer::Attack2) + index);
            // The player's side begins with the patient and the tested unit, so a third means that
            // someone was summoned. The patient starts with 1 hit point, so more than that means
            // healing.
            const auto helps = [&] { return hasBuff(unit) || m_patient->hp() > 1 || units->myUnits().size() > 2; };
            EXPECT_TRUE(runUntil([&] { return hurts ? dummyIsHurt() : helps(); }, 30)) << "skill " << index;
        }
    }
    // Asked once at the end, so it covers what all the fights above tried to load.
    EXPECT_THAT(rt::contentMisses().list(), testing::IsEmpty());
}

TEST_F(ArmyRosterTest, EveryUnitHasAFace) {
    const ANIROW& faces = *g->loadAniData(art::commonUi::name, 1)->findRow(art::commonUi::faces::row);
    for (const auto& [roster, column] : {std::pair{&tables().m_hero, table::hero::face},
                                         {&tables().m_unit, table::unit::face},
                                         {&tables().m_baseUnit, table::baseUnit::face}}) {
        for (int row = 0; row < roster->m_rows; ++row) {
            const int face = roster->getInt(row, column);
            // The length check comes first, so a face beyond the last frame fails the test instead
            // of reading past the end.
            EXPECT_TRUE(face < std::ssize(faces.frames) && !faces.frames[face].objects.empty()) << "face " << face;
        }
    }
}

} // namespace
