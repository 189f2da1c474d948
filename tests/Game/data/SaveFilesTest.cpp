/*
 * Checks that save files of old and current layouts load, that saving writes the current layout
 * byte for byte, and that damaged, cut or unreadable files cost the player nothing further. The
 * layout functions build a file's plain bytes through File, and sealed() adds the checksum and
 * encrypts them, so expected bytes are made apart from the game's own writers. SaveFiles puts such
 * files into the test storage, restarts the game and looks at the loaded state or at the bytes
 * stored afterwards. DamagedFile starts from one sound folder and repeats this for many cuts and
 * flipped bytes of each file in its parameter list.
 */
#include "Game/data/MailInfo.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "engine/core/CCipher.h"
#include "runtime/ContentMisses.h"
#include "tests/Game/data/PlayerData.h"
#include "tests/support/FileBytes.h"

#include <climits>
#include <map>

namespace {

using namespace std::chrono_literals;
using test::FileBytes;
using testing::ElementsAre;

constexpr std::string_view mainFile = "marrowgate2.dat";
constexpr std::string_view unitFile = "marrowgate2_unit.dat";
constexpr std::string_view squadFile = "marrowgate2_defenceforce.dat";
constexpr std::string_view researchFile = "marrowgate2_lab.dat";
constexpr std::string_view recruitFile = "marrowgate2_rec.dat";
constexpr std::string_view labFile = "ZombieLabInfo.dat";
constexpr std::string_view deckFile = "mrgtSlotNormal.dat";
constexpr std::string_view heroDeckFile = "mrgtSlotHero.dat";
constexpr std::string_view worldsFile = "zoneinfo.dat";

// Main files are expected to be written with this version. mainLayout() repeats the number where
// the eleventh wallet begins, so a new layout touches both places.
constexpr int latestMainVersion = 0x61;
// Lies below every real version, so a test such as version >= 4 treats a file without a header as
// the oldest layout.
constexpr int noHeader = -1;
constexpr int walletCount = 11;

// Builds the plain content of a save file, field by field. The header is the three letters "ver"
// and one version byte, which puts the version at index 3; with noHeader the content starts at
// once.
struct File : FileBytes {
    explicit File(int version) {
        if (version != noHeader)
            text("ver").u8({version});
    }
    // The length counts bytes, not characters, and is big-endian, unlike the two words that u64()
    // writes low half first. "Jörg 1" therefore has a length of 7 in UTF-8.
    File& countedText(const std::string& value) {
        s32BigEndian({static_cast<int>(value.size())}).text(value);
        return *this;
    }
    // Numbers travel as decimal text, so a value can be longer than any integer type holds; 1234
    // becomes the length 4 and the text "1234".
    File& number(const std::string& digits) { return countedText(digits); }
    File& number(int value) { return number(std::to_string(value)); }
    File& u64(std::uint64_t value) {
        s32({static_cast<int>(value), static_cast<int>(value >> 32)});
        return *this;
    }
};

// Takes a copy, so the caller can seal the same layout again or compare with it. The order
// matters: the checksum covers the plain bytes, header included, and is then encrypted together
// with them.
rt::Bytes sealed(FileBytes file) {
    file.s32({static_cast<int>(VXFile::crc32(file.bytes))});
    CCipher::Encrypt(file.bytes);
    return file.bytes;
}

// Every field of the main file has a value of its own. `slots` replaces some.
const std::string hugeNumber = "123456789012345678901234567890";
// Both 32-bit halves are non-zero, so swapped or lost halves show up. Stamp n holds this value
// plus n, which tells every stamp from its neighbours.
constexpr std::uint64_t firstStamp = 0x01D0'0000'0000'0100;

// Gives most slots 100 plus their index, so slot 4 holds 104. The listed slots get small values
// instead, because loading limits several of them and a clamped value would no longer equal the
// one written.
std::string slotText(int slot) {
    const std::map<int, int> withinRange{{12, 1234}, {13, 2}, {14, 3}, {16, 2},   {17, 5},
                                         {18, 7},    {22, 1}, {28, 3}, {51, 1500}};
    return slot == 20 ? hugeNumber : std::to_string(withinRange.contains(slot) ? withinRange.at(slot) : 100 + slot);
}

// Writes the main file as the given version had it. The order of the fields is the format itself:
// a field that came with a later version is left out entirely, and what follows moves up.
File mainLayout(int version, const std::map<int, std::string>& slots = {}, int firstOffer = 1031) {
    File file(version);
    for (int slot = 0; slot < 54; ++slot)
        file.number(slots.contains(slot) ? slots.at(slot) : slotText(slot));
    // Stamps 0 to 7 belong to every version. The later ones follow in file order, not in order of
    // their index: stamp 14 comes first although it needs version 8, and stamp 8 comes after stamp
    // 13.
    for (int stamp = 0; stamp <= 7; ++stamp)
        file.u64(firstStamp + stamp);
    for (const auto& [stamp, since] : {std::pair{14, 8}, {11, 5}, {12, 5}, {13, 7}, {8, 1}, {9, 2}, {10, 4}}) {
        if (version >= since)
            file.u64(firstStamp + stamp);
    }
    // Four ordinary offers come first, then the two special ones, 1050 and 1051.
    if (version >= 4)
        file.s32({firstOffer, 1032, 1033, 1034, 1050, 1051});
    for (int quest = 0; quest < 9; ++quest)
        file.number(200 + quest).s32({10 + quest});
    // Quest 5 exists only from version 6 on. In older files the record of quest 6 directly follows
    // that of quest 4, and the reader has to put it back at index 6.
    for (int quest = 0; quest < 7; ++quest) {
        if (version >= 6 || quest != 5)
            file.number(300 + quest).s32({quest % 2});
    }
    // After the progress of the guide quest come the battle boost's switch, its level and its
    // remaining time in thousandths, so 2500 loads as 2.5.
    file.number(400).s32({1, 2, 2500});
    // Versions below 9 have no wallets here, and their balances come from the numbered slots.
    // Version 9 brings ten wallets and 0x61 the eleventh.
    for (int wallet = 0; version >= 9 && wallet < (version >= 0x61 ? 11 : 10); ++wallet)
        file.number(wallet == 0 ? hugeNumber : std::to_string(500 + wallet));
    return file;
}

// Appends one record of a unit with an id below 6000: id, level, enchant and four copy counts,
// then whatever the version adds. Version 2 adds nothing, so its records are as long as those of
// version 1.
void appendArmyRecord(File& file, int version, int id, int level, int linkedId = 1013, int linkedGrade = 2) {
    file.s32({id, level, 4, 2, 0, 1, 3});
    if (version >= 1)
        file.u8({11, 12, 13, 14, 15, 255});
    // The first number is EverObtained, the second SeenInBook. The 0 is deliberate input: tests
    // expect a unit with copies to load with EverObtained set to 1.
    if (version >= 3)
        file.s32({0, 1});
    if (version >= 4)
        file.s32({linkedId});
    if (version >= 5)
        file.s32({linkedGrade});
}

// Between two known records lie a unit and a base that the tables do not have.
File shortUnitLayout(int version) {
    File file(version);
    // Five records follow, the first being unit 6004 at level 9. Ids from 6000 on have only an id
    // and a level, so the reader must pick the record length by id even for ids it does not know,
    // or 1020 and 1005 would be read from the wrong place.
    file.s32({5, 6004, 9});
    appendArmyRecord(file, version, 1999, 8);
    file.s32({6999, 8});
    appendArmyRecord(file, version, 1020, 30);
    appendArmyRecord(file, version, 1005, 7, -1, -1);
    return file;
}

// The opponents differ in every field, and the last one's last place is empty.
File heroDeckLayout(int version) {
    File file(version);
    // Three pairs of list position and grade, where -1 marks an empty place, then the flags for
    // found enemies and for the used ad reload.
    file.s32({12, 2, -1, 0, 11, 1}).s32({1, 0});
    file.u64(firstStamp);
    for (int enemy = 0; enemy < 3; ++enemy) {
        file.countedText("id" + std::to_string(enemy)).countedText("Jörg " + std::to_string(enemy));
        file.s32({40 + enemy, 1200 + enemy, enemy != 0, enemy == 2});
        if (version >= 1)
            file.s32({7 + enemy});
        for (int place = 0; place < 3; ++place) {
            // An empty place still takes up its eight numbers, so records keep one length.
            if (enemy == 2 && place == 2)
                file.s32({0, 0, 0, 0}).s32({0, 0, 0, 0});
            else
                file.s32({1020 + enemy + place, 300 + place, 5 + place, 1 + place}).s32({11, 12, 13, 14 + place});
            // First whether the enemy's unit is down, then whether the player's own is. For enemy
            // 1 this gives 0 1 0 and 0 0 1 over the three places.
            file.s32({place == enemy, place > enemy});
        }
    }
    return file;
}

class SaveFiles : public test::PlayerData {
protected:
    void put(std::string_view name, const FileBytes& file) { storage.write(pathOf(name), sealed(file)); }
    // A missing file reads as empty bytes, so a comparison with a sealed layout fails instead of
    // reading from an empty optional.
    rt::Bytes stored(std::string_view name) const { return storage.read(pathOf(name)).value_or(rt::Bytes()); }
    static std::string copyOf(std::string_view name, int number = 1) {
        return std::string(name) + ".damaged" + std::to_string(number);
    }

    using Folder = std::map<std::string, rt::Bytes>;
    // Takes a snapshot of every stored file with its bytes. Comparing two snapshots also notices
    // files that were added or removed.
    Folder folder() const {
        Folder files;
        for (const std::string& path : storage.paths())
            files[path] = *storage.read(path);
        return files;
    }
    // Removes everything first, so copies of damaged files from an earlier round do not shift the
    // numbering of the next ones.
    void restore(const Folder& files) {
        for (const std::string& path : storage.paths())
            storage.remove(path);
        for (const auto& [path, bytes] : files)
            storage.write(path, bytes);
    }
};

TEST_F(SaveFiles, MainFileOfEveryVersionLoads) {
    for (const int version : {noHeader, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0x60, 0x61, 0xFF}) {
        SCOPED_TRACE(version);
        // Each version starts from an empty folder and a new player. Without this, a field that
        // the file lacks could pass with a value left by the version before.
        restore({});
        user.init();
        // Files below version 4 carry no offers, so the ones drawn for the new player must survive
        // the load.
        const CharacterShopOffer drawn = user.m_shopOffer;
        put(mainFile, mainLayout(version));
        ASSERT_TRUE(user.load());

        for (int slot = 0; slot < user.slotCount(); ++slot)
            EXPECT_EQ(user.get(slot).str(), slotText(slot));
        // The version that brought each stamp, by index; -1 holds for files without a header too.
        // The comparison works both ways: stamp 9 must match from version 2 on and must not match
        // before.
        constexpr int stampSince[] = {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 5, 5, 7, 8};
        for (int stamp = 0; stamp < std::ssize(stampSince); ++stamp)
            EXPECT_EQ(user.stamp(static_cast<Stamp>(stamp)).ticks() == firstStamp + stamp,
                      version >= stampSince[stamp]);
        EXPECT_EQ(user.m_shopOffer.special, (version >= 4 ? std::array{1050, 1051} : drawn.special));

        EXPECT_EQ(std::pair(user.m_mainQuests[8].m_progress.get(), user.m_mainQuests[8].m_step), std::pair(208, 18));
        EXPECT_EQ(user.m_mainQuests[8].m_goal, user.getMainQuestNeedValue(8, 18));
        // Quest 5 stays at 0 before version 6, while quest 6 has 306 in every version. That shows
        // the gap is skipped and not filled with the next record.
        EXPECT_EQ(user.m_dailyQuests[5].m_progress, version >= 6 ? 305 : 0);
        EXPECT_EQ(user.m_dailyQuests[6].m_progress, 306);
        EXPECT_TRUE(user.m_dailyQuests[3].m_claimed && !user.m_dailyQuests[4].m_claimed);
        EXPECT_EQ(user.m_guideQuests[2].m_progress, 400);
        EXPECT_EQ(std::tuple(user.m_battleBoost.on, user.m_battleBoost.level, user.m_battleBoost.remaining),
                  std::tuple(true, 2, 2.5f));
        EXPECT_EQ(user.mainHero()->getInt(UnitStat::Look), user.m_costumes[0].look);

        // Before version 9 the balances come from slots 0, 4, 8 and 29, hence 100, 104, 108 and
        // 129. From 9 on the wallet list wins, and the golden key, the last wallet, stays 0 until
        // 0x61.
        EXPECT_EQ(balance(Wallet::Gold).str(), version >= 9 ? hugeNumber : "100");
        EXPECT_EQ(balance(Wallet::ZombieStone), version >= 9 ? 504 : 104);
        EXPECT_EQ(balance(Wallet::HonorCoin), version >= 9 ? 508 : 108);
        EXPECT_EQ(balance(Wallet::SkillStone), version >= 9 ? 509 : 129);
        EXPECT_EQ(balance(Wallet::GoldenKey), version >= 0x61 ? 510 : 0);
        EXPECT_FALSE(exists(copyOf(mainFile)));
    }
}

TEST_F(SaveFiles, MainFileIsWrittenInTheLatestLayout) {
    // 0xFF is above the latest version and is read with the latest layout, but the file must come
    // back marked with latestMainVersion.
    put(mainFile, mainLayout(0xFF));
    user.load();
    user.save();
    EXPECT_EQ(stored(mainFile), sealed(mainLayout(latestMainVersion)));
}

TEST_F(SaveFiles, PositionsInTheMainFileAreBroughtIntoRange) {
    const auto positionsAfterLoading = [&](const std::string& value) {
        const std::vector<int> slots{12, 13, 14, 16, 17, 18, 22};
        // Slots 28 and 51 do not accept 99; they are expected to load as 3 and 1500, the values a
        // new player has. The offer 4711 passed below must likewise give way to a unit that
        // exists.
        std::map<int, std::string> replaced{{28, "99"}, {51, "99"}};
        for (const int slot : slots)
            replaced[slot] = value;
        put(mainFile, mainLayout(latestMainVersion, replaced, 4711));
        restart();
        std::vector<int> positions;
        for (const int slot : slots)
            positions.push_back(user.getInt(slot));
        return positions;
    };
    EXPECT_THAT(positionsAfterLoading("-5"), testing::Each(0));
    // The second value does not fit any integer type, so it shows that large numbers are limited
    // before they are narrowed. Otherwise it could wrap to a value that looks valid.
    for (const std::string& value : {std::string("99999"), hugeNumber}) {
        EXPECT_THAT(positionsAfterLoading(value), ElementsAre(6999, tables().m_rewardAccountLevel.m_rows,
                                                              tables().m_reward7Days.m_rows - 1, 11, 34, 199, 4));
    }
    EXPECT_EQ(user.accountLevel(), 700);
    EXPECT_EQ(user.getInt(UserStat::StageJumpLimit), 3);
    EXPECT_EQ(user.getInt(UserStat::StageJumpShare), 1500);
    EXPECT_TRUE(user.findUnit(user.m_shopOffer.ordinary[0]));
}

TEST_F(SaveFiles, UnitFileOfEveryVersionLoads) {
    for (const int version : {noHeader, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(version);
        put(unitFile, shortUnitLayout(version));
        restart();
        using enum UnitStat;
        const PlayerInfo& loaded = unit(1020);
        const auto slots = [&](auto... slot) { return std::vector{loaded.getInt(slot)...}; };
        EXPECT_THAT(slots(Level, Enchant, Copies, Copies + 1, Copies + 2, Copies + 3, EverObtained),
                    ElementsAre(30, 4, 2, 0, 1, 3, 1));
        EXPECT_THAT(slots(SeenInBook, LinkedId, LinkedGrade),
                    ElementsAre(version >= 3, version >= 4 ? 1013 : -1, version >= 5 ? 2 : -1));
        EXPECT_EQ(loaded.m_skill[3].level(), version >= 1 ? 14 : 1);
        EXPECT_EQ(unit(6004).level(), 9);
        EXPECT_EQ(user.m_snorterResearch[3].level(), 6);
        // The unit's own index and its place in the list must still agree after loading, since the
        // decks store list positions.
        EXPECT_EQ(user.unitAt(loaded.m_listIndex), &loaded);
        EXPECT_FALSE(exists(copyOf(unitFile)));
    }
}

TEST_F(SaveFiles, UnitFileIsWrittenInTheLatestLayout) {
    // Lists all units in the game's own order, so the written bytes can be compared whole. Levels
    // run from 1 to 7 by id. Only EverObtained differs between the file read and the file
    // expected.
    const auto layout = [&](int everObtained) {
        File file(5);
        file.s32({static_cast<int>(user.m_units.size())});
        for (const auto& listed : user.m_units) {
            file.s32({listed->id(), listed->id() % 7 + 1});
            if (listed->id() < 6000)
                file.s32({4, 2, 0, 1, 3}).u8({11, 12, 13, 14, 15, 255}).s32({everObtained, 7, -1, -1});
        }
        return file;
    };
    put(unitFile, layout(0));
    restart();
    user.saveUnitData();
    EXPECT_EQ(stored(unitFile), sealed(layout(1)));
}

TEST_F(SaveFiles, ImpossibleUnitValuesAndLinksAreCleared) {
    File file(5);
    file.s32({5});
    // 1020 and 1021 link to each other, 1022 has link grade 4, 1023 links to an unknown unit, and
    // 1024 links to itself with negative level, enchant and copies. Clearing the link of 1020 is
    // enough to break the ring, so 1021 is not among the cleared ones.
    appendArmyRecord(file, 5, 1020, 1, 1021, 0);
    appendArmyRecord(file, 5, 1021, 1, 1020, 0);
    appendArmyRecord(file, 5, 1022, 1, 1013, 4);
    appendArmyRecord(file, 5, 1023, 1, 1999, 0);
    file.s32({1024, -3, -3, -3, 0, 0, 0}).u8({1, 1, 0, 1, 1, 0}).s32({0, 0, 1024, 0});
    put(unitFile, file);
    restart();
    for (const int id : {1020, 1022, 1023, 1024})
        EXPECT_EQ(unit(id).getInt(UnitStat::LinkedId), noId) << id;
    EXPECT_GT(unit(1021).getPower(), unit(1020).getPower(0));
    EXPECT_EQ(unit(1024).level(), 1);
    EXPECT_EQ(unit(1024).getInt(UnitStat::Enchant), 0);
    EXPECT_EQ(unit(1024).getInt(UnitStat::Copies), 0);
}

TEST_F(SaveFiles, SquadFileHasNoCountAndNoConstruction) {
    // The stamp is compared exactly with stamps made later in the test, so the test clock has to
    // stand still.
    const std::uint64_t now = app::FTGetNow().ticks();
    const std::uint64_t opened = gametime::plus(app::FTGetNow(), -(2h + 25min + 40s)).ticks();
    File shorter(1);
    // State 7 counts as closed: only 1 opens a squad. Three entries are fewer than the game has
    // squads, and the remaining squads are saved with the current time.
    for (const int state : {1, 7, 1}) {
        shorter.s32({state});
        shorter.u64(opened);
    }
    put(squadFile, shorter);
    restart();
    // 2 h 25 min 40 s are 8740 seconds. Two full hours pay gold twice for each open squad, 1540
    // seconds are left over, and 3600 - 1540 = 2060 remain until the next payment.
    EXPECT_EQ(user.m_squads[0]->m_goldCountdown, 2060);
    EXPECT_EQ(user.m_squadGold,
              (user.m_squads[0]->get(SquadStat::GoldPerHour) + user.m_squads[2]->get(SquadStat::GoldPerHour)) * 2);

    user.m_squads[4]->doOpen();
    user.saveDefenceForce();
    File expected(1);
    for (int squad = 0; squad < std::ssize(user.m_squads); ++squad) {
        expected.s32({squad == 0 || squad == 2 || squad == 4});
        expected.u64(squad < 3 ? opened : now);
    }
    EXPECT_EQ(stored(squadFile), sealed(expected));
}

TEST_F(SaveFiles, ResearchFileSkipsSurplusLevelsAndClampsTheOthers) {
    const int highest = research(LabResearch::CaptureLimit).getInt(ResearchStat::MaxLevel);
    // The first list announces 18 levels where the game keeps 16. The surplus 98 and 99 must still
    // be read past, or the second list would start with 98 as its count. That list has only 3
    // levels, and the missing ten are saved as 0.
    put(researchFile,
        File(1).s32({18, 2, INT_MAX, -4, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 98, 99}).s32({3, 1, 20, 30}));
    restart();
    EXPECT_EQ(lab.getInt(LabStat::FloorCapacity), research(LabResearch::FloorCapacity).effectAt(2));
    EXPECT_EQ(user.researchBonus(BattleResearch::UnitAttack), research(BattleResearch::UnitAttack).effectAt(20));
    user.saveLabData();
    EXPECT_EQ(stored(researchFile), sealed(File(1)
                                               .s32({16, 2, highest, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})
                                               .s32({13, 1, 20, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
}

TEST_F(SaveFiles, RecruitFileKeepsItsOffersUnlessTheyAreUnknown) {
    // The second number is a limit that loading raises from 0 to 3, as the saved file shows. The
    // last two of the three stamps belong to the offers, so offer 1 has firstStamp + 2.
    const auto layout = [](int limit, int secondOffer) {
        File file(1);
        file.s32({2, limit, 1020, secondOffer, 1, 2, 60, 70, 0, 1});
        return file.u64(firstStamp).u64(firstStamp + 1).u64(firstStamp + 2);
    };
    put(recruitFile, layout(0, 1021));
    ASSERT_TRUE(recruit.load());
    EXPECT_EQ(
        std::tuple(recruit.points(), recruit.getInt(RecruitStat::Unit + 1), recruit.getInt(RecruitStat::JewelPrice)),
        std::tuple(2, 1021, 60));
    EXPECT_EQ(recruit.m_offerStamps[1].ticks(), firstStamp + 2);
    recruit.save();
    EXPECT_EQ(stored(recruitFile), sealed(layout(3, 1021)));

    // An offer of 0 names no unit and is replaced by a known one, while the points from the same
    // file stay.
    put(recruitFile, layout(3, 0));
    recruit.load();
    EXPECT_TRUE(user.findUnit(recruit.getInt(RecruitStat::Unit + 1)));
    EXPECT_EQ(recruit.points(), 2);
}

TEST_F(SaveFiles, LabFileCutsPositionsAndDropsUnknownLevels) {
    lab.set(LabStat::Stored, 6);
    // Needs more than 32 bits and is written low word first, as 2 and then 1.
    lab.m_fullAutoRemaining = 0x1'0000'0002;
    lab.addZombie({100.7f, 200.2f}, 1);
    lab.addZombie({-0.5f, 3.9f}, 2);
    lab.addZombie({5, 5}, 10);
    lab.save();
    // Positions lose their fraction toward zero, so -0.5 becomes 0 and 3.9 becomes 3. The zombies
    // are not written in the order they were added: the one at 0, 3 comes first and the one at
    // 100, 200 last.
    EXPECT_EQ(stored(labFile), sealed(File(1).s32({6, 2, 1, 3, 2, 0, 3, 10, 5, 5, 1, 100, 200})));

    for (const int version : {noHeader, 1}) {
        // Level 11 is unknown and dropped, level 7 after it still loads. The file has no switch
        // for full auto; a remaining time of 5000 turns it on.
        put(labFile, File(version).s32({9, 5000, 0, 3, 4, 10, 20, 11, 0, 0, 7, 30, 40}));
        restart();
        ASSERT_EQ(lab.m_floor.size(), 2u);
        EXPECT_EQ(std::tuple(lab.stored(), lab.m_fullAuto, lab.m_fullAutoRemaining), std::tuple(9, true, 5000u));
        EXPECT_EQ(std::tuple(lab.m_floor[1]->level(), lab.m_floor[1]->m_pos.x, lab.m_floor[1]->m_pos.y),
                  std::tuple(7, 30, 40));
    }
}

TEST_F(SaveFiles, DeckFileKeepsOwnedUnitsOnce) {
    // Positions 11 to 13 get a copy and so count as owned. Position 14 gets none, and the deck
    // must refuse it.
    for (const int position : {11, 12, 13})
        user.unitAt(position)->addCopy();
    const auto layout = [](int version) {
        // Pairs of position and grade. The second 11 is a duplicate, 14 is not owned and -7 is no
        // position, so all three become -1. Grade 9 is reset to 0. Position 500 stays in its slot
        // and is saved again, but getSlotCount() leaves it out. Version 1 has only six slots, so
        // its last pair is ignored.
        return File(version).s32({11, 2, 11, 0, 14, 0, -7, 0, 12, 9, 500, 0, 13, 1});
    };
    for (const int version : {noHeader, 1, 2}) {
        deck.reset();
        put(deckFile, layout(version));
        ASSERT_TRUE(deck.load());
        EXPECT_THAT(deck.m_slotIndex, ElementsAre(11, -1, -1, -1, 12, 500, version == 1 ? -1 : 13));
        EXPECT_EQ(deck.getSlotCount(), version == 1 ? 2 : 3);
        EXPECT_EQ(deck.getSlot(0)->grade(), 2);
    }
    deck.save();
    EXPECT_EQ(stored(deckFile), sealed(File(2).s32({11, 2, -1, 0, -1, 0, -1, 0, 12, 0, 500, 0, 13, 1})));
}

TEST_F(SaveFiles, HeroDeckFileKeepsItsOpponentsAndTheirCountriesSinceVersionOne) {
    for (const int position : {11, 12})
        user.unitAt(position)->addCopy();
    HeroBattleInfo& record = *user.m_heroBattle;
    for (const int version : {noHeader, 0, 1}) {
        SCOPED_TRACE(version);
        record.reset();
        put(heroDeckFile, heroDeckLayout(version));
        ASSERT_TRUE(record.load());
        ASSERT_EQ(record.getSlot(0), user.unitAt(12));
        EXPECT_EQ(record.getSlot(0)->grade(), 2);
        EXPECT_EQ(std::tuple(record.m_enemiesFound, record.m_adReloadUsed, record.m_reloadStamp.ticks()),
                  std::tuple(true, false, firstStamp));

        const EnemyInfo& enemy = record.m_enemies[1];
        EXPECT_THAT((std::array{enemy.m_userId, enemy.m_name}), ElementsAre("id1", "Jörg 1"));
        EXPECT_EQ(std::tuple(enemy.m_rank, enemy.m_points, enemy.m_fought, enemy.m_won, enemy.m_country),
                  std::tuple(41, 1201, true, false, version >= 1 ? 8 : 0));
        EXPECT_THAT(enemy.m_enemyDown, ElementsAre(false, true, false));
        EXPECT_THAT(enemy.m_myDown, ElementsAre(false, false, true));

        const PlayerInfo& last = enemy.m_deck[2];
        const auto skillLevels = [&](auto... skill) { return std::vector{last.m_skill[skill].level()...}; };
        EXPECT_EQ(std::tuple(last.id(), last.level(), last.getInt(UnitStat::Enchant), last.grade()),
                  std::tuple(1023, 302, 7, 3));
        // The four stored skill levels belong to skills 0, 1, 3 and 4; skill 2 is not in the file.
        // The last is 14 plus place 2, hence 16.
        EXPECT_THAT(skillLevels(0, 1, 3, 4), ElementsAre(11, 12, 13, 16));
        EXPECT_FALSE(exists(copyOf(heroDeckFile)));
    }
    // With the old file gone, the bytes compared can come only from this save.
    storage.remove(pathOf(heroDeckFile));
    record.save();
    EXPECT_EQ(stored(heroDeckFile), sealed(heroDeckLayout(1)));
}

TEST_F(SaveFiles, WorldsShareOneFileThatACutLeavesUnread) {
    WorldInfo& worlds = *user.m_worlds;
    // Four bytes are needed: three zones and the reward flag. These two would close zone 0 and
    // open zone 1, so the unchanged zones show that a failed load applies nothing.
    put(worldsFile, File(0).u8({0, 1}));
    EXPECT_FALSE(worlds.load());
    EXPECT_TRUE(worlds.m_zones[0].open && !worlds.m_zones[1].open);

    put(worldsFile, File(0).u8({1, 0, 1, 1}));
    user.changeWorld(2);
    EXPECT_TRUE(worlds.m_zones[2].open && worlds.m_goldenKeyRewardGiven);
    worlds.m_zones[1].open = true;
    worlds.m_goldenKeyRewardGiven = false;
    worlds.save();
    EXPECT_EQ(stored(worldsFile), sealed(File(0).u8({1, 1, 1, 0})));
}

TEST_F(SaveFiles, NewPlayerOfEachWorldGetsItsFilesAndItsStarter) {
    // World 3 does not exist and falls back to the first world, which has no suffix and no starter
    // unit. The other worlds add their number after the file extension.
    for (const auto& [index, suffix, starter] : {std::tuple{0, "", 0}, {1, "1", 1020}, {2, "2", 1026}, {3, "", 0}}) {
        SCOPED_TRACE(index);
        restore({});
        user.m_firstStart = false;
        settings.setInt(option::world, index);
        user.init();
        user.save();
        for (const auto name : {mainFile, unitFile, squadFile, researchFile, recruitFile, labFile, deckFile})
            EXPECT_TRUE(exists(std::string(name) + suffix)) << name;
        EXPECT_FALSE(exists(std::string(heroDeckFile) + suffix) || exists(worldsFile));
        EXPECT_EQ(user.m_firstStart, starter == 0);

        // Slots that are not listed must be 0, which the map yields for a missing key. Worlds with
        // a starter unit also have eight slots set to 1 from the beginning.
        std::map<int, int> expected{{24, 1}, {28, 3}, {46, 1000}, {48, 1}, {51, 1500}};
        for (const int opened : {30, 31, 32, 33, 34, 38, 50, 52})
            expected[opened] = starter != 0;
        for (int slot = 0; slot < user.slotCount(); ++slot)
            EXPECT_EQ(user.getInt(slot), expected[slot]) << slot;

        restart();
        const PlayerInfo* first = deck.getSlot(0);
        // An empty first slot is turned into the pair 0 and 30, so one comparison covers worlds
        // with and without a starter.
        EXPECT_EQ(first ? std::pair(first->id(), first->level()) : std::pair(0, 30), std::pair(starter, 30));
    }
}

TEST_F(SaveFiles, NewWorldTakesTheWalletsAndNothingElse) {
    // The offers of world 1 are drawn from a table of its own; with one row in it, the offer must
    // be 1044.
    addTable("recruit1", {{1044, 10'000, 0, 5}});
    user.addGold(1000);
    user.addGoldenKey(3);
    user.set(UserStat::AdsRemoved, 1);
    user.set(UserStat::BestStage, 1234);
    user.m_battleBoost = {.on = true, .level = 2, .remaining = 600};
    lab.set(LabStat::Stored, 8);
    lab.m_fullAutoRemaining = 9000;
    lab.setAllAuto(true);
    lab.startFever(10, 10);
    user.m_mail.emplace_back();

    user.changeWorld(1);
    restart();
    EXPECT_EQ(balance(Wallet::Gold), 1000);
    EXPECT_EQ(balance(Wallet::GoldenKey), 3);
    // AdsRemoved is not a wallet but goes along to the new world as well.
    EXPECT_EQ(user.getInt(UserStat::AdsRemoved), 1);
    EXPECT_EQ(recruit.getInt(RecruitStat::Unit), 1044);
    EXPECT_EQ(user.bestStage() + lab.stored() + lab.m_fullAutoRemaining + user.m_battleBoost.remaining, 0);
    EXPECT_FALSE(lab.m_fullAuto || lab.m_fever.on || user.m_battleBoost.on);
    EXPECT_THAT(user.m_mail, testing::IsEmpty());

    // Spending in world 1 must show in world 0, which has 1000 - 400 = 600 gold. Stage, lab and
    // boost return as they were left there.
    user.addGold(-400);
    user.changeWorld(0);
    EXPECT_EQ(balance(Wallet::Gold), 600);
    EXPECT_EQ(std::tuple(user.accountLevel(), lab.stored(), user.m_battleBoost.remaining), std::tuple(124, 8, 600));
}

TEST_F(SaveFiles, AnySaveWritesThePriceWithWhatItBought) {
    user.addItem(item::recruitPoint, 2);
    user.addItem(item::storedZombie, 5);
    user.m_worlds->m_zones[1].open = true;
    user.m_heroBattle->m_adReloadUsed = true;
    user.addJewel(40);
    user.saveUnitData();
    // Resets the worlds in memory, so the open zone checked below has to come from the file.
    user.m_worlds->init();
    restart();
    EXPECT_EQ(std::tuple(recruit.points(), lab.stored(), balance(Wallet::Jewel).get()), std::tuple(2, 5, 40));
    EXPECT_TRUE(user.m_worlds->m_zones[1].open && user.m_heroBattle->m_adReloadUsed);
}

TEST_F(SaveFiles, NothingIsSavedBetweenARestoreAndTheNextStart) {
    const Folder restored = folder();
    user.suspendSaving();
    user.addGold(5);
    // Every call has to return false for the chain to reach the next one, so all five are tried
    // when the test passes. Only init() lifts the suspension.
    EXPECT_FALSE(user.save() || user.saveChanges() || user.saveUnitData() || lab.save() || deck.save());
    EXPECT_EQ(folder(), restored);
    user.init();
    EXPECT_TRUE(user.save());
}

TEST_F(SaveFiles, FullDiskIsReportedAndLosesNothing) {
    storage.setFailing(true);
    user.addGold(5);
    EXPECT_FALSE(user.save());
    storage.setFailing(false);
    // No second save() is called, so the gold must outlast the failed write without the player
    // doing anything.
    restart();
    EXPECT_EQ(balance(Wallet::Gold), 5);
}

// Finds one file but cannot read it.
class LockedFile final : public rt::Storage {
public:
    // m_files is initialised before this body runs and so still refers to the storage in use until
    // then. The destructor puts that one back, which keeps the replacement within the scope of the
    // object.
    explicit LockedFile(std::string path) : m_path(std::move(path)) { rt::services().storage = this; }
    ~LockedFile() override { rt::services().storage = &m_files; }

    std::optional<rt::Bytes> read(std::string_view path) const override {
        // exists() still reports the file, and only reading fails. That is what separates a file
        // that cannot be read from one that was never written.
        return path == m_path ? std::nullopt : m_files.read(path);
    }
    std::string writablePath() const override { return m_files.writablePath(); }
    bool createFolder(std::string_view) override { return true; }
    bool exists(std::string_view path) const override { return m_files.exists(path); }
    bool write(std::string_view path, rt::Bytes bytes) override { return m_files.write(path, std::move(bytes)); }
    bool remove(std::string_view path) override { return m_files.remove(path); }
    void commit() override {}
    bool flush() override { return true; }
    std::optional<rt::SaveFailure> takeFailure() override { return {}; }
    rt::Fallback fallBack(const rt::FileCheck& check) override { return m_files.fallBack(check); }

private:
    std::string m_path;
    rt::Storage& m_files = rt::storage();
};

TEST_F(SaveFiles, UnreadableFileStopsAllSavingAndThePlayerIsToldOnce) {
    unit(1020).addCopy();
    deck.addSlot(&unit(1020));
    user.addGold(1000);
    user.save();
    const Folder before = folder();
    for (const auto name : {mainFile, unitFile, squadFile, researchFile, recruitFile, labFile, deckFile}) {
        SCOPED_TRACE(name);
        told.clear();
        const LockedFile locked(pathOf(name));
        restart();
        // Both changes give the saves something to write. Two attempts are made, yet the message
        // may appear only once, and the folder must keep its bytes.
        user.addGold(-1);
        unit(1021).addCopy();
        EXPECT_FALSE(user.save() || user.saveUnitData());
        EXPECT_THAT(told, ElementsAre("Save Error !!"));
        EXPECT_EQ(folder(), before);
    }
    restart();
    EXPECT_TRUE(user.save());
}

TEST_F(SaveFiles, FileThatEndsEarlyIsKeptEvenWithAValidCrc) {
    File withoutWallets = mainLayout(8);
    // Index 3 is the version byte after "ver". The content is that of version 8 but claims to be
    // the latest, so the reader looks for wallets that are not there. As sealed() adds a correct
    // checksum, only the early end gives the file away.
    withoutWallets.bytes[3] = latestMainVersion;
    const std::pair<std::string_view, FileBytes> files[] = {
        {mainFile, withoutWallets},
        {unitFile, File(5).s32({INT_MAX, 6004, 2})},
        {researchFile, File(1).s32({2, 1, 1})},
        {labFile, File(1).s32({0, 0, 0, INT_MAX, 1, 5, 5})},
        {deckFile, File(2).s32({-1, 0})},
    };
    for (const auto& [name, file] : files)
        put(name, file);
    restart();
    for (const auto& [name, file] : files)
        EXPECT_EQ(stored(copyOf(name)), sealed(file)) << name;
    EXPECT_EQ(balance(Wallet::Serum), 0);
}

TEST_F(SaveFiles, EachDifferentDamageGetsACopyOfItsOwn) {
    // The third damage equals the first, whose copy already exists, so no third copy may appear.
    for (const rt::Bytes& damaged : {rt::Bytes{1}, rt::Bytes{2}, rt::Bytes{1}}) {
        storage.write(pathOf(mainFile), damaged);
        restart();
    }
    EXPECT_EQ(stored(copyOf(mainFile, 1)), rt::Bytes{1});
    EXPECT_EQ(stored(copyOf(mainFile, 2)), rt::Bytes{2});
    EXPECT_FALSE(exists(copyOf(mainFile, 3)));
}

// Runs one test for every save file. The constructor fills the game so that each file has content,
// then keeps the folder as the state every attempt starts from.
class DamagedFile : public SaveFiles, public testing::WithParamInterface<std::string_view> {
protected:
    DamagedFile() {
        unit(1020).addCopy();
        deck.addSlot(&unit(1020));
        user.m_heroBattle->addSlot(&unit(1020));
        lab.addZombie({300, 900}, 3);
        lab.addZombie({400, 900}, 3);
        user.addGold(123'456);
        // The worlds file is not part of a new player's save, so it is written explicitly.
        user.m_worlds->save();
        // One record of each kind is enough, and a twentieth of the lengths.
        put(unitFile, shortUnitLayout(5));
        m_sound = folder();
    }

    // Puts one damaged file among sound ones, starts the game and plays on a little. Its ASSERT
    // macros leave only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop at
    // the first bad case.
    void expectPlayable(const rt::Bytes& damaged) {
        restore(m_sound);
        storage.write(pathOf(GetParam()), damaged);
        user.m_worlds->loadOffLineData();
        restart();
        // Compares with the optional itself, so a missing copy fails even when the damaged file is
        // empty.
        ASSERT_EQ(storage.read(pathOf(copyOf(GetParam()))), damaged);

        user.checkOffLine(true);
        runFrames(2);
        deck.getRankingScore();
        ASSERT_TRUE(user.save());
        ASSERT_TRUE(user.currentGuideQuest());
        for (int wallet = 0; wallet < walletCount; ++wallet)
            ASSERT_GE(balance(static_cast<Wallet>(wallet)), 0);
        ASSERT_THAT(rt::contentMisses().list(), testing::IsEmpty());
    }

    Folder m_sound;
};

TEST_P(DamagedFile, IsKeptAsideAndTheGameStarts) {
    const rt::Bytes whole = stored(GetParam());
    ASSERT_FALSE(whole.empty());
    // Tries every shorter length, from the empty file to one byte less than the whole.
    for (auto end = whole.begin(); end != whole.end(); ++end)
        ASSERT_NO_FATAL_FAILURE(expectPlayable({whole.begin(), end})) << "cut at " << end - whole.begin();

    // Limits the flips to at most 100 per file: 250 bytes give a stride of 3 and 84 positions.
    // Neither mask is zero, so the byte always changes.
    const std::size_t stride = whole.size() / 100 + 1;
    for (std::size_t at = 0; at < whole.size(); at += stride) {
        rt::Bytes flipped = whole;
        flipped[at] ^= at % 2 ? 0x80 : 0x1D;
        ASSERT_NO_FATAL_FAILURE(expectPlayable(flipped)) << "flipped at " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(SaveFiles, DamagedFile,
                         testing::Values(mainFile, unitFile, squadFile, researchFile, recruitFile, labFile, deckFile,
                                         heroDeckFile, worldsFile),
                         [](const auto& file) { return std::string(file.param.substr(0, file.param.find('.'))); });

} // namespace
