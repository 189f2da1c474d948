#include "tools/drive/Names.h"
#include "Game/data/player/UserStat.h"
#include "Game/lobby/LobbyStates.h"
#include "Game/units/BattleMode.h"
#include "content/tables/money.h"
#include "content/tables/unit.h"
#include "engine/shell/GameShell.h"
#include "engine/shell/PartStates.h"
#include "tests/support/Paths.h"
#include "tools/drive/Commands.h"
#include "tools/drive/Script.h"

#include <gmock/gmock.h>

#include <fstream>
#include <set>

namespace {

using testing::AllOf;
using testing::HasSubstr;

const drive::EnumWords* const allWords[] = {
    &drive::EnumWords::of<GameState>(),  &drive::EnumWords::of<LobbyMenu>(),   &drive::EnumWords::of<LobbyPopup>(),
    &drive::EnumWords::of<BattleMode>(), &drive::EnumWords::of<BattleState>(), &drive::EnumWords::of<UserStat>(),
};

// The build fails where an enumerator has no word; a word given to two values would read back as the first.
TEST(EnumWords, EachValueHasAWordOfItsOwnThatReadsBack) {
    for (const drive::EnumWords* words : allWords) {
        std::set<std::string_view> seen;
        for (const auto& [word, value] : words->entries()) {
            EXPECT_TRUE(seen.insert(word).second) << words->type() << ' ' << word;
            EXPECT_EQ(words->valueOf(word), value) << words->type() << ' ' << word;
            EXPECT_EQ(words->wordOf(value), word);
        }
    }
    const std::tuple<const drive::EnumWords&, std::string_view, int> cases[] = {
        {drive::EnumWords::of<LobbyMenu>(), "None", static_cast<int>(LobbyMenu::None)},
        {drive::EnumWords::of<LobbyPopup>(), "OfflineReward", static_cast<int>(LobbyPopup::OfflineReward)},
        {drive::EnumWords::of<BattleMode>(), "Skirmish", static_cast<int>(BattleMode::Skirmish)},
        {drive::EnumWords::of<BattleState>(), "Tutorial", static_cast<int>(BattleState::Tutorial)},
        {drive::EnumWords::of<UserStat>(), "LaterWorld", static_cast<int>(UserStat::LaterWorld)},
    };
    for (const auto& [words, word, value] : cases)
        EXPECT_EQ(words.wordOf(value), word);
    EXPECT_EQ(drive::EnumWords::of<UserStat>().wordOf(static_cast<int>(UserStat::Count)), "") << "no slot";
    EXPECT_EQ(drive::EnumWords::of<UserStat>().wordOf(static_cast<int>(UserStat::OldWallets) + 1), "");
}

TEST(RowNames, GiveTheIdsOfTheGeneratedNames) {
    EXPECT_EQ(drive::rowId("money.jewel"), table::money::ids::jewel);
    EXPECT_EQ(drive::rowId("unit.sarge"), table::unit::ids::sarge);
}

std::string parseError(const std::string& line) {
    try {
        drive::Words words(line);
        if (!words.atEnd())
            drive::parseCommand(words);
    } catch (const drive::BadScript& error) {
        return error.what();
    }
    return "";
}

TEST(ScriptWords, AWordThatNamesNothingIsRefusedWithTheWordsThatWould) {
    for (const char* line :
         {"expect lobbyPopup == OfflineReward", "until battleState != Playing 5", "expect battleMode has Boss",
          "autoplay 60 lobbyMenu == ZombieLab", "stat BestStage 40", "give money.jewel 500", "give unit.sarge 1"})
        EXPECT_EQ(parseError(line), "") << line;

    const std::pair<const char*, std::vector<const char*>> refused[] = {
        {"expect lobbyPopup == OfflineRewrd", {"a LobbyPopup", "OfflineReward, Rankings", "not \"OfflineRewrd\""}},
        {"until battleState == 21", {"a BattleState", "Playing", "not \"21\""}},
        {"expect gameState != ingame", {"Title, InGame", "not \"ingame\""}},
        {"expect battleState >= Playing", {"==, !=, has or lacks for a BattleState", "not \">=\""}},
        {"stat 12 40", {"a UserStat", "BestStage", "not \"12\""}},
        {"stat Count 1", {"a UserStat", "not \"Count\""}},
        {"give 300002 500", {"TABLE.ROW", "not \"300002\"", "money, packageShop"}},
        {"give cash.jewel 500", {"not \"cash.jewel\"", "money"}},
        {"give money.jewl 500", {"money has no row \"jewl\"", "gold, goldenKey"}},
    };
    for (const auto& [line, parts] : refused) {
        const std::string error = parseError(line);
        for (const char* part : parts)
            EXPECT_THAT(error, HasSubstr(part)) << line;
    }
}

// Every script of the project reads whole before it plays: an enum's number, an id or a slot's number in place of its
// name stops it there.
TEST(PlayScripts, AreWrittenInNames) {
    int scripts = 0;
    for (const char* folder : {"tests/play", "tests/soak", "bench"}) {
        for (const auto& entry : std::filesystem::directory_iterator(test::sourceDir() / folder)) {
            if (entry.path().extension() != ".play")
                continue;
            ++scripts;
            std::ifstream script(entry.path());
            int number = 0;
            for (std::string line; std::getline(script, line);) {
                ++number;
                EXPECT_EQ(parseError(line), "") << entry.path().string() << ':' << number << ": " << line;
            }
        }
    }
    EXPECT_GT(scripts, 30);
}

} // namespace
