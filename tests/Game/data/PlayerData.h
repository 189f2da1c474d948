#pragma once

#include "Game/data/DefenceForce.h"
#include "Game/data/GameTables.h"
#include "Game/data/RecruitInfo.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/WorldInfo.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/data/units/PlayerInfo.h"
#include "engine/core/VXFile.h"
#include "engine/core/VXMath.h"
#include "tests/support/TestGraphics.h"

#include <gmock/gmock.h>

namespace test {

// A new player of the first world on the real content, in a lobby that grants rewards and notes what it is told.
// A test overwrites the cells that its numbers depend on, so that balancing breaks none of them.
class PlayerData : public testing::Test, public TestGraphics, public LobbyLink {
protected:
    using Cells = std::initializer_list<std::pair<int, int>>; // columns and values

    PlayerData() : TestGraphics(Content::RealPack) {
        neighbour::setLobby(this);
        seedRandomEngine(1);
        tables().loadExcelData();
        user.init();
    }
    ~PlayerData() override { neighbour::setLobby(nullptr); }

    void showNotice(std::string_view text) override { told.emplace_back(text); }
    void askYesNo(std::string_view text, std::function<void()>) override { told.emplace_back(text); }
    void postMessage(std::string_view text) override { told.emplace_back(text); }

    static void setCells(VXExcel& table, int row, Cells cells) {
        for (const auto& [column, value] : cells)
            table.m_cells.at(row * table.m_cols + column) = value;
    }
    static void setCellsOf(VXExcel& table, int id, Cells cells) {
        constexpr int idColumn = 1;
        setCells(table, table.findRow(idColumn, id), cells);
    }
    static void setBaseData(Cells cells) { setCells(tables().m_baseData, 0, cells); }
    void replaceTable(VXExcel& table, const IntRows& ints, const TextRows& texts = {}) {
        addTable("replacement", ints, texts);
        table.load("replacement");
    }

    // Opens the research with that effect.
    static void unlock(LabInfo& research, int effect) {
        research.set(ResearchStat::EffectBase, effect);
        research.set(ResearchStat::Level, 1);
        research.calBaseStat();
    }
    LabInfo& research(LabResearch which) { return user.m_labResearch.at(static_cast<std::size_t>(which)); }
    LabInfo& research(BattleResearch which) { return user.m_battleResearch.at(static_cast<std::size_t>(which)); }
    PlayerInfo& unit(int id) { return *user.findUnit(id); }
    VXInteger balance(Wallet which) const { return user.wallet(which).get(); }

    void runFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame)
            user.proc();
    }
    void run(float seconds) { runFrames(static_cast<int>(std::lround(seconds / g->m_frameTime))); }
    // Moves on to that time of the next game day.
    void goToTomorrowAt(std::chrono::seconds time) {
        using namespace std::chrono;
        clock.advance(days(1) + time - seconds(gametime::secondsSince(user.getDefaultDayTime())));
    }
    // As after a kill. The wallets are all that init may take over from memory.
    void restart() {
        for (int wallet = 0; wallet < static_cast<int>(Wallet::Count); ++wallet)
            user.wallet(static_cast<Wallet>(wallet)).set(777);
        user.init();
    }

    static std::string pathOf(std::string_view file) { return std::string(VXFile::downloadFolder).append(file); }
    bool exists(std::string_view file) const { return storage.exists(pathOf(file)); }

    UserDataManagerBase& user = userData();
    ZombieLabInfo& lab = *user.m_zombieLab;
    RecruitInfo& recruit = *user.m_recruit;
    NormalBattleInfo& deck = *user.m_normalBattle;
    std::vector<std::string> told;
};

} // namespace test
