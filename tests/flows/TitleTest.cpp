/*
 * Tests what the title does before the lobby opens: its checks of version, network, tables and
 * save files, the sign-in, and the account's backup. The Title tests first put files, settings or
 * failing services in place, then let frames run until a popup or the touch prompt shows what the
 * title made of them. The Backup tests begin with a backup of 777 jewels; most then set the local
 * player to 5, so that the amount afterwards tells which of the two was kept. Files changed
 * through the storage and files changed on the disk behind it are different cases here.
 */
#include "Game/battle/GameManager.h"
#include "Game/data/Options.h"
#include "Game/data/save/SaveFile.h"
#include "Game/services/PGLogin.h"
#include "Game/services/ToastRanking.h"
#include "engine/core/VXFile.h"
#include "engine/graphics/VXGraphics.h"
#include "engine/shell/GameShell.h"
#include "runtime/Services.h"
#include "runtime/device/DesktopDevice.h"
#include "runtime/online/LocalAccount.h"
#include "runtime/scene/Scene.h"
#include "runtime/storage/Settings.h"
#include "runtime/storage/Storage.h"
#include "tests/flows/Flow.h"
#include "tests/support/CountedStorage.h"

#include <filesystem>
#include <fstream>

namespace {

using testing::HasSubstr;
using Failure = rt::LocalAccount::Failure;
using Service = rt::DesktopDevice::Service;

// The cast is unchecked and holds only while the tests run on the desktop device. It gives access
// to the switches for failing services and to the remote values.
rt::DesktopDevice& device() {
    return static_cast<rt::DesktopDevice&>(rt::device());
}

// Flips the lowest bit of the last byte of a sealed file. Whether the title notices depends on the
// file's name and version, as the cases of ChecksOnlyTheSavesThatHaveAChecksum show.
rt::Bytes damagedSave(std::uint8_t version) {
    SaveWriter file(version);
    file.writeUint32(0);
    rt::Bytes stored = file.seal();
    stored.back() ^= 1;
    return stored;
}

using Title = test::Flow;

TEST(Versions, AreComparedByTheirNumbers) {
    // Compared as text, "1.10" would come before "1.9"; compared by parts, 10 is greater than 9.
    EXPECT_TRUE(LobbyTitle::isOlderVersion("1.9", "1.10"));
    EXPECT_TRUE(LobbyTitle::isOlderVersion("1.2", "1.2.1"));
    EXPECT_FALSE(LobbyTitle::isOlderVersion("1.10", "1.9"));
    // A part that is absent counts as 0, so 1.2 equals 1.2.0 but is older than 1.2.1.
    EXPECT_FALSE(LobbyTitle::isOlderVersion("1.2", "1.2.0"));
    EXPECT_FALSE(LobbyTitle::isOlderVersion("1.2", ""));
}

TEST_F(Title, AnEarlyPermissionAnswerStillLeavesTheRemoteValuesCopied) {
    // The answer comes while the logo still shows. It must not cut the logo short, and the title
    // must still pass through the step that copies the remote values.
    lobbyRoot().m_lobbyTitle->onPermissionAllPass();
    game.wait(1.8);
    EXPECT_EQ(lobbyRoot().m_lobbyTitle->m_state, TitleState::Logo);
    ASSERT_TRUE(until(isWaitingForTouch));
    EXPECT_GT(userData().m_remote.battleAdSeconds, 0);

    // An answer that comes late, with the title already waiting, must not move it from there.
    lobbyRoot().m_lobbyTitle->onPermissionNotGranted();
    EXPECT_TRUE(isWaitingForTouch());
}

TEST_F(Title, WaitsForTheNetworkAndForAnUpdate) {
    device().setFailing(Service::Network);
    touchTitle();
    EXPECT_EQ(popup().m_title, "Network Error!!");
    confirmPopup();

    device().setFailing(Service::Network, false);
    const std::string_view remote = R"({"appVersion": "99.0"})";
    rt::storage().write(rt::DesktopDevice::remoteFileName, {remote.begin(), remote.end()});
    // The device has to fetch again to take up the file just written. The next touch then meets
    // version 99.0 and leads to the popup instead of the game.
    device().fetchRemoteValues();
    touchTitle();
    EXPECT_THAT(popup().m_message, HasSubstr("99.0"));
    confirmPopup();
    EXPECT_TRUE(isWaitingForTouch());
}

TEST_F(Title, ADamagedTableEndsTheGame) {
    VXFile::writeToDownloadFolder("recruit.dat", {1, 2});
    ASSERT_TRUE(untilPopup());
    EXPECT_THAT(popup().m_message, HasSubstr("damaged"));
    // The end of the game reaches the test as an exception out of confirmPopup().
    EXPECT_ANY_THROW(confirmPopup());
}

TEST_F(Title, ChecksOnlyTheSavesThatHaveAChecksum) {
    // The same damage passes or fails by version: the main file passes at 2 and fails at 3, the
    // unit file passes at 1 and fails at 2, and the other world's main file fails at 2 already.
    // For zoneinfo.dat eight arbitrary bytes pass, but two do not. An empty lab file fails as
    // well.
    const struct {
        std::string_view name;
        rt::Bytes bytes;
        bool passes;
    } cases[] = {{"marrowgate2.dat", damagedSave(2), true},
                 {"marrowgate2.dat", damagedSave(3), false},
                 {"marrowgate2.dat1", damagedSave(2), false},
                 {"marrowgate2_unit.dat", damagedSave(1), true},
                 {"marrowgate2_unit.dat", damagedSave(2), false},
                 {"zoneinfo.dat", damagedSave(0), true},
                 {"zoneinfo.dat", SaveWriter(1).seal(), true},
                 {"zoneinfo.dat", rt::Bytes(8, 7), true},
                 {"zoneinfo.dat", {7, 7}, false},
                 {"marrowgate2_lab.dat", {}, false}};
    for (const auto& [name, bytes, passes] : cases) {
        VXFile::writeToDownloadFolder(name, bytes);
        EXPECT_EQ(LobbyTitle::checkCRC_SaveFile(), passes) << name;
        // The check takes no name and looks at whatever files are there, so a bad file left behind
        // would fail the cases after it.
        VXFile::Instance()->removeApplicationData(name);
    }
}

TEST_F(Title, ADamagedSaveIsReportedAndTheGameStarts) {
    VXFile::writeToDownloadFolder("marrowgate2.dat", damagedSave(3));
    ASSERT_TRUE(untilPopup());
    EXPECT_THAT(popup().m_message, testing::StartsWith("Save File CRC Error"));
    // The damaged file is the only main file this test writes, so there is nothing to put back.
    // The message names the place where it was laid aside, and the game starts all the same.
    EXPECT_THAT(popup().m_message, HasSubstr("No earlier copy is sound"));
    EXPECT_THAT(popup().m_message, HasSubstr("marrowgate2.dat.damaged1"));
    confirmPopup();
    start();
}

TEST_F(Title, PutsBackTheLastSoundCopyAndSaysWhatWasDamagedAndWhereItLies) {
    SaveWriter unit(2);
    unit.writeUint32(7);
    VXFile::writeToDownloadFolder("marrowgate2_unit.dat", unit.seal());
    rt::Bytes zones = SaveWriter(0).seal();
    VXFile::writeToDownloadFolder("zoneinfo.dat", zones);
    // Both sound files must be on the disk before they are damaged there, past the storage. A
    // change made through the storage would be a save like any other.
    ASSERT_TRUE(rt::storage().flush());
    const std::filesystem::path saves = rt::storage().writablePath() / std::filesystem::path(VXFile::downloadFolder);
    std::filesystem::resize_file(saves / "marrowgate2_unit.dat", 0);
    zones[zones.size() / 2] ^= 1;
    std::ofstream(saves / "zoneinfo.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(zones.data()), static_cast<std::streamsize>(zones.size()));

    ASSERT_TRUE(untilPopup());
    EXPECT_EQ(popup().m_title, "Error");
    EXPECT_THAT(popup().m_message, testing::StartsWith("Save File CRC Error\n"));
    EXPECT_THAT(popup().m_message, HasSubstr("your units, the world map"));
    EXPECT_THAT(popup().m_message, HasSubstr("was put back"));
    EXPECT_THAT(popup().m_message, HasSubstr("marrowgate2_unit.dat.damaged1, zoneinfo.dat.damaged1"));
    // Compares with a second call of seal(), which must therefore give the same bytes for the same
    // content.
    EXPECT_EQ(VXFile::readFromDownloadFolder("marrowgate2_unit.dat"), unit.seal());
    confirmPopup();
    start();
}

// The new game that the missing main file makes must not be put over the player's other files unseen.
TEST_F(Title, AMissingMainFileWithoutACopyKeepsTheWorldsOtherFilesAside) {
    SaveWriter units(5);
    units.writeSint32(0);
    VXFile::writeToDownloadFolder("marrowgate2_unit.dat", units.seal());
    ASSERT_TRUE(untilPopup());
    EXPECT_THAT(popup().m_message, testing::StartsWith("Save File CRC Error\n"));
    EXPECT_THAT(popup().m_message, HasSubstr("your units"));
    EXPECT_THAT(popup().m_message, HasSubstr("No earlier copy is sound"));
    EXPECT_THAT(popup().m_message, HasSubstr("marrowgate2_unit.dat.damaged1"));
    confirmPopup();
    start();
    // The file is sound and its bytes are unchanged; only its name says damaged.
    EXPECT_EQ(VXFile::readFromDownloadFolder("marrowgate2_unit.dat.damaged1"), units.seal());
}

// Each passes its checksum; only the other world's loaders find them out, before its copies are made equal to them.
TEST_F(Title, PutsBackTheFilesOfAnotherWorldThatWereSwapped) {
    SaveWriter units(5);
    units.writeSint32(0);
    SaveWriter research(1);
    research.writeSint32(0);
    research.writeSint32(0);
    VXFile::writeToDownloadFolder("marrowgate2_unit.dat1", units.seal());
    VXFile::writeToDownloadFolder("marrowgate2_lab.dat1", research.seal());
    ASSERT_TRUE(rt::storage().flush());
    const std::filesystem::path saves = rt::storage().writablePath() / std::filesystem::path(VXFile::downloadFolder);
    // Three renames through a spare name, since a rename straight onto the other file would
    // replace it.
    std::filesystem::rename(saves / "marrowgate2_unit.dat1", saves / "swapping");
    std::filesystem::rename(saves / "marrowgate2_lab.dat1", saves / "marrowgate2_unit.dat1");
    std::filesystem::rename(saves / "swapping", saves / "marrowgate2_lab.dat1");

    ASSERT_TRUE(untilPopup());
    EXPECT_THAT(popup().m_message, HasSubstr("your research, your units"));
    EXPECT_THAT(popup().m_message, HasSubstr("was put back"));
    EXPECT_EQ(VXFile::readFromDownloadFolder("marrowgate2_unit.dat1"), units.seal());
    // Looking into the other world's files must not leave that world chosen.
    EXPECT_EQ(currentWorld(), 0);
    confirmPopup();
    start();
}

// The card that the message box draws behind its text, from the top left: 576 × 276 with its middle 44 above the
// screen's.
constexpr rt::Rect messageCard{72, 458, 576, 276};

// Edges may touch: a box from x 72 that is 576 wide ends at 648, just within the message card.
// Both rectangles must count y from the same side, which is why the caller turns the visible box
// round first.
bool liesWithin(const rt::Rect& inner, const rt::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

TEST_F(Title, TellsOfDamageToSeveralPartsWithinTheMessageCardInEveryLanguage) {
    ASSERT_TRUE(until(isWaitingForTouch));
    const rt::Fallback fallback{
        .damaged = {{"asset_tarn/marrowgate2.dat", "asset_tarn/marrowgate2.dat.damaged1"},
                    {"asset_tarn/marrowgate2_unit.dat", "asset_tarn/marrowgate2_unit.dat.damaged1"},
                    {"asset_tarn/zoneinfo.dat", "asset_tarn/zoneinfo.dat.damaged1"}},
        .restored = true,
        .age = std::chrono::seconds(36)};
    for (int language = 0; language < languageCount; ++language) {
        SCOPED_TRACE(languageCode(static_cast<Language>(language)));
        // Set before the report is built, so that the report and the popup are both in the
        // language under test.
        VXGraphics::Instance()->setLanguage(static_cast<Language>(language));
        const std::string message = "Save File CRC Error\n" + LobbyTitle::fallbackReport(fallback);
        PopupManager::Instance()->tell(message);
        game.wait(1);
        const auto texts = rt::scene().visibleTexts();
        // Looks for the whole message as one text, so a popup that showed only a part of it would
        // not be found.
        const auto shown = std::ranges::find(texts, message, &rt::Scene::VisibleText::text);
        ASSERT_NE(shown, texts.end());
        // Visible boxes count from the bottom.
        const rt::Rect fromTop{shown->box.x, rt::designHeight - shown->box.y - shown->box.height, shown->box.width,
                               shown->box.height};
        EXPECT_TRUE(liesWithin(fromTop, messageCard))
            << fromTop.x << "," << fromTop.y << " " << fromTop.width << "x" << fromTop.height;
        confirmPopup();
    }
}

TEST_F(Title, KeepsTryingToSignIn) {
    // Marks a player who has signed in before, for whom the title keeps trying instead of going on
    // without an account.
    rt::settings().setBool(PGLogin::signedInBeforeKey, true);
    rt::localAccount().setFailing(Failure::SignIn);
    game.wait(10);
    EXPECT_FALSE(isWaitingForTouch());
    rt::localAccount().setFailing(Failure::SignIn, false);
    // Nothing is tapped here: the title must try again by itself and succeed within 3.5 seconds of
    // the service's return.
    EXPECT_TRUE(game.waitUntil(isWaitingForTouch, 3.5));
    EXPECT_FALSE(PGLogin::Instance()->m_displayName.empty());
}

// In German, so that a reason in the service's own words would show.
TEST_F(Title, GoesOnWhenAnInterruptedRestoreFailsAgain) {
    VXGraphics::Instance()->setLanguage(Language::German);
    VXGraphics::Instance()->loadStrData();
    rt::settings().setBool(PGLogin::signedInBeforeKey, true);
    // Leaves the settings as a session does that ended in the middle of a restore, so the title
    // takes the restore up again.
    rt::settings().setBool(PGLogin::restoringKey, true);
    rt::localAccount().setFailing(Failure::Loading);
    ASSERT_TRUE(untilPopup());
    confirmPopup();
    EXPECT_EQ(popup().m_title, "Save Error !!");
    EXPECT_EQ(popup().m_message, "Der Dienst war nicht erreichbar.");
    confirmPopup();
    start();
    // The failed restore stays marked as due, so that it is not forgotten. While the mark stands,
    // doSaveData() must not even begin, which m_cloudBusy shows.
    EXPECT_TRUE(rt::settings().getBool(PGLogin::restoringKey));

    PGLogin::Instance()->doSaveData();
    EXPECT_FALSE(PGLogin::Instance()->m_cloudBusy) << "the backup that is still to be restored was overwritten";
}

class Backup : public test::Flow {
protected:
    static constexpr std::string_view bundlePath = "cloud/savetotal.dat";

    // Each piece of cloud work has to end before the next step. The jewels are set and saved
    // between the two waits, so the backup holds 777.
    void SetUp() override {
        start();
        LobbyManager::loginStart();
        finishCloudWork();
        setJewels(777);
        account.doSaveData();
        finishCloudWork();
    }
    // Says only that the work has ended, not how it went; m_cloudError tells that.
    void finishCloudWork() {
        ASSERT_TRUE(until([this] { return !account.m_cloudBusy; }));
    }
    // Also saves, so the amount is in the save file and not just in memory.
    static void setJewels(int amount) {
        userData().wallet(Wallet::Jewel).set(amount);
        userData().save();
    }
    static VXInteger jewels() { return userData().wallet(Wallet::Jewel).get(); }
    // Asks for a save once before the popup and once while it is open. Neither may replace the
    // backup, or the restore would bring back the local player instead of the 777 jewels.
    void acceptRestore() {
        LobbyManager::loginAndCloudLoadStart();
        game.step();
        account.doSaveData();
        ASSERT_TRUE(untilPopup());
        account.doSaveData();
        confirmPopup();
    }

    PGLogin& account = *PGLogin::Instance();
};

TEST_F(Backup, BringsBackTheSamePlayerThoughSavesAreAskedForMeanwhile) {
    setJewels(5);
    // With the local files gone, the player can only come back out of the backup.
    for (const std::string_view name : PGLogin::m_cloudFiles)
        VXFile::Instance()->removeApplicationData(name);
    acceptRestore();
    ASSERT_TRUE(until(isInLobby));
    EXPECT_EQ(jewels(), 777);
    EXPECT_FALSE(rt::settings().getBool(PGLogin::restoringKey));
}

// The battle's units point into the player data that the restore replaces.
TEST_F(Backup, StopsTheBattleBeforeTheTitleRestoresIt) {
    acceptRestore();
    // Checked as soon as the popup is confirmed, and again a second later, since a battle that was
    // only paused could go on in the frames between.
    EXPECT_EQ(GameShell::Instance()->gameState(), GameState::Title);
    EXPECT_FALSE(gameManager().isLoaded());
    game.wait(1);
    EXPECT_FALSE(gameManager().isLoaded()) << "the battle fought on behind the title";
    ASSERT_TRUE(until(isInLobby));
    EXPECT_EQ(jewels(), 777);
}

TEST_F(Backup, ARestoredBackupGoesToTheDiskWithItsFrame) {
    setJewels(5);
    const test::CountedStorage storage;
    LobbyManager::cloudLoadRestart();
    int commitsBefore = 0;
    ASSERT_TRUE(until([&] {
        // While the restore is pending, each turn notes the commits so far, so the last note comes
        // from just before the frame that ends it. That frame must add exactly one commit: after a
        // note of 3 the count has to be 4.
        if (!account.m_restorePending)
            return true;
        commitsBefore = storage.commits();
        return false;
    }));
    EXPECT_EQ(storage.commits(), commitsBefore + 1);
}

TEST_F(Backup, ADamagedBundleChangesNothing) {
    rt::Bytes bundle = *rt::storage().read(bundlePath);
    // Half a bundle must be refused as a whole. The 5 jewels at the end show that nothing from the
    // half that remains was taken over.
    bundle.resize(bundle.size() / 2);
    rt::storage().write(bundlePath, bundle);
    setJewels(5);
    acceptRestore();
    ASSERT_TRUE(untilPopup());
    EXPECT_EQ(popup().m_title, "Save Error !!");
    confirmPopup();
    start();
    EXPECT_EQ(jewels(), 5);
}

TEST_F(Backup, ReadsTheStageAndJewelsOfAMainFile) {
    // Set before setJewels(), whose save writes both values to the main file. readProgress() then
    // works on the bytes of that file alone.
    userData().set(UserStat::BestStage, 40);
    setJewels(14'000);
    const UserDataManagerBase::Progress progress =
        UserDataManagerBase::readProgress(*VXFile::readFromDownloadFolder(UserDataManagerBase::SAVE_FILE_NAME));
    EXPECT_EQ(progress.bestStage, 40);
    EXPECT_EQ(progress.jewels, 14'000);
}

// Spending jewels leaves the game with less than its own backup, which is no reason to ask.
TEST_F(Backup, IsReplacedUnaskedByTheGameThatMadeIt) {
    const rt::Bytes before = *rt::storage().read(bundlePath);
    setJewels(5);
    account.doSaveData();
    finishCloudWork();
    // The changed bytes show that the backup was really replaced; the popup that did not come
    // shows that nobody was asked.
    EXPECT_NE(*rt::storage().read(bundlePath), before);
    EXPECT_FALSE(popup().m_visible);
}

TEST_F(Backup, StaysWhenItCannotBeSeenBeforeASave) {
    const rt::Bytes before = *rt::storage().read(bundlePath);
    rt::settings().setString(PGLogin::ownBackupKey, "");
    setJewels(5);
    // With loading out of order the backup cannot be looked at, and the save must end in an error
    // instead of writing over it unseen.
    rt::localAccount().setFailing(Failure::Loading);
    account.doSaveData();
    finishCloudWork();
    EXPECT_TRUE(account.m_cloudError);
    rt::localAccount().setFailing(Failure::Loading, false);
    // Now the backup can be read, but it is still not replaced: the popup names its 777 jewels
    // first, and the bytes stay the same until the player answers.
    account.doSaveData();
    finishCloudWork();
    game.wait(1);
    EXPECT_EQ(*rt::storage().read(bundlePath), before);
    EXPECT_THAT(popup().m_message, HasSubstr("777 jewels"));
}

TEST_F(Backup, FailuresEndTheWait) {
    rt::localAccount().setFailing(Failure::Saving);
    account.doSaveData();
    finishCloudWork();
    EXPECT_TRUE(account.m_cloudError);

    rt::localAccount().setFailing(Failure::NoSavedGame);
    account.doLoadData();
    // The load gets no result and gives up by time: still busy after 29 seconds, done by 32. This
    // is not an error, so the mark that the failed save left is cleared and no popup comes.
    game.wait(29);
    EXPECT_TRUE(account.m_cloudBusy);
    game.wait(3);
    EXPECT_FALSE(account.m_cloudBusy);
    EXPECT_FALSE(account.m_cloudError);
    EXPECT_FALSE(popup().m_visible);
}

// The leaderboard knows the account's entries by it, on every device that restores the backup.
TEST_F(Backup, BringsBackTheLeaderboardSecretAndRestoresAnOlderOneWithoutIt) {
    const std::string backedUp = rt::settings().getString(ToastRanking::secretSetting);
    ASSERT_TRUE(ToastRanking::isPlayerSecret(backedUp)) << backedUp;
    // As long as the backed-up value but made of one letter, so the two can be told apart after a
    // restore.
    const std::string local(backedUp.size(), 'b');
    // The 777 jewels prove that the restore took place, whichever of the two values is found
    // afterwards.
    const auto restoreOver = [&] {
        rt::settings().setString(ToastRanking::secretSetting, local);
        setJewels(5);
        acceptRestore();
        ASSERT_TRUE(until(isInLobby));
        EXPECT_EQ(jewels(), 777);
    };
    restoreOver();
    EXPECT_EQ(rt::settings().getString(ToastRanking::secretSetting), backedUp);

    rt::Bytes bundle = *rt::storage().read(bundlePath);
    // The value lies at the end of the bundle, its length in four bytes before it. Cutting off
    // both leaves a bundle without the value, which must still restore the player and leave the
    // local value alone.
    bundle.resize(bundle.size() - sizeof(std::uint32_t) - backedUp.size());
    rt::storage().write(bundlePath, bundle);
    restoreOver();
    EXPECT_EQ(rt::settings().getString(ToastRanking::secretSetting), local);
}

} // namespace
