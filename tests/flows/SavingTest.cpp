/*
 * Checks when saves reach the disk and how the game copes when the disk lets it down. A save is
 * readable by the game at once but is committed later by the frame loop, in batches: often in
 * steady play, rarely when the screen is left alone, and immediately for a trip to the background
 * or a jewel purchase. The tests either count commits during a stretch of play or compare the
 * bytes on the disk with those the game reads back. Those about immediate commits first wait for a
 * batch, so that the next regular one cannot be mistaken for them.
 */
#include "Game/data/links/Neighbours.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/screens/LobbyShop.h"
#include "engine/core/VXFile.h"
#include "engine/graphics/VXGraphics.h"
#include "runtime/Services.h"
#include "runtime/StartRefusal.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/storage/DiskStorage.h"
#include "runtime/storage/FileSystem.h"
#include "runtime/storage/Settings.h"
#include "runtime/storage/Storage.h"
#include "tests/flows/Flow.h"
#include "tests/support/CountedStorage.h"

#include <filesystem>
#include <fstream>

namespace {

class Saving : public test::Flow {
protected:
    void SetUp() override { start(); }
};

TEST_F(Saving, SteadyPlayGoesToTheDiskOnceInFiveSeconds) {
    const test::CountedStorage storage;
    game.wait(30);
    // 30 seconds in batches of five make 6 commits.
    EXPECT_EQ(storage.commits(), 6);
}

TEST_F(Saving, UntouchedForAMinuteItGoesToTheDiskTwiceAMinuteAndATouchBringsBackTheFiveSeconds) {
    // Passes the idle threshold before the counter exists, so that only idle batches are counted.
    game.wait(rt::FrameLoop::idleAfterSeconds);
    {
        const test::CountedStorage storage;
        game.wait(3 * rt::FrameLoop::idleBatchSeconds);
        EXPECT_EQ(storage.commits(), 3);
    }
    // A new counter, made after the touchless stretch, so the single commit expected below belongs
    // to the tap and the five seconds that follow it.
    const test::CountedStorage storage;
    game.tap(rt::Vec2{360, 640});
    game.wait(rt::FrameLoop::batchSeconds);
    EXPECT_EQ(storage.commits(), 1);
}

TEST_F(Saving, AFolderDeletedDuringPlayIsWrittenAgainWhole) {
    const std::filesystem::path folder = rt::storage().writablePath();
    const std::filesystem::path saves = folder / VXFile::downloadFolder;
    game.wait(1.5);
    // Saves still waiting have to be on the disk before the folder is listed, or the list could
    // lack files.
    ASSERT_TRUE(rt::storage().flush());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(saves))
        names.push_back(entry.path().filename());
    // Keeps the comparison below from passing on an empty or nearly empty list.
    ASSERT_THAT(names, testing::Contains("mrgtSlotNormal.dat"));
    ASSERT_THAT(names, testing::Contains("zoneinfo.dat"));
    // Read once at the start, and never written in play.
    const std::optional<rt::Bytes> settings = rt::readFile(folder / rt::Settings::fileName);
    ASSERT_TRUE(settings);

    std::filesystem::remove_all(folder);
    game.wait(rt::FrameLoop::batchSeconds);
    ASSERT_TRUE(rt::storage().flush());
    for (const std::string& name : names) {
        // Compared with what the game holds now, not with the bytes from before the deletion,
        // because play went on and may have saved newer contents.
        EXPECT_EQ(rt::readFile(saves / name), VXFile::readFromDownloadFolder(name)) << name;
        EXPECT_TRUE(rt::isFile(folder / ".generation" / VXFile::downloadFolder / name)) << name;
    }
    EXPECT_EQ(rt::readFile(folder / rt::Settings::fileName), settings);
    // A second copy is still kept out of the folder made anew.
    const rt::DiskStorage::Opened second = rt::DiskStorage::open(folder);
    EXPECT_FALSE(second.storage);
    ASSERT_TRUE(second.refusal);
    EXPECT_EQ(second.refusal->reason(), rt::StartRefusal::Reason::AnotherCopy);
}

// The main save file as the disk holds it, and as the game reads it back.
std::optional<rt::Bytes> savedOnDisk() {
    return rt::readFile(std::filesystem::path(rt::storage().writablePath()) / VXFile::downloadFolder /
                        UserDataManagerBase::SAVE_FILE_NAME);
}
std::optional<rt::Bytes> savedInGame() {
    return VXFile::readFromDownloadFolder(UserDataManagerBase::SAVE_FILE_NAME);
}

TEST_F(Saving, ATripToTheBackgroundGoesToTheDiskAtOnce) {
    const test::CountedStorage storage;
    // Starts right after a batch, which leaves almost five seconds in which no regular commit is
    // due.
    ASSERT_TRUE(game.waitUntil([&] { return storage.commits() == 1; }, rt::FrameLoop::batchSeconds));
    userData().addGold(12345);
    userData().save();
    game.step();
    // Proves the starting point: the game already sees the gold while the disk still has the older
    // file. Without this the check after enterBackground() could pass for nothing.
    ASSERT_NE(savedOnDisk(), savedInGame()) << "the next batch should be seconds away";
    rt::frameLoop().enterBackground();
    EXPECT_EQ(savedOnDisk(), savedInGame());
    rt::frameLoop().enterForeground();
}

TEST_F(Saving, APurchaseWithJewelsGoesToTheDiskWithItsFrame) {
    LobbyManager::loginStart();
    ASSERT_TRUE(until([] { return neighbour::online().isSignedIn(); }));
    lobbyMain().enterShop();
    game.wait(0.5);
    userData().wallet(Wallet::Jewel).set(1000);
    const ChargeShopInfo& offer =
        *std::ranges::find(lobbyRoot().m_lobbyShop->m_charges, item::jewel,
                           [](const ChargeShopInfo& charge) { return charge.price.currency; });
    // Just after a batch of steady play, the next is five seconds away.
    const test::CountedStorage storage;
    ASSERT_TRUE(game.waitUntil([&] { return storage.commits() == 1; }, rt::FrameLoop::batchSeconds));
    LobbyShop::doButtonBuyRequestChargeShopPopup(offer);
    ASSERT_TRUE(popup().m_visible);
    popup().doButton0();
    // Painting the popup alone lets it close without running the frame loop, so no regular batch
    // comes due meanwhile. The limit of 600 keeps a popup that stays open from hanging the test.
    for (int frame = 0; frame < 600 && popup().m_visible; ++frame)
        popup().paint();
    game.step();
    EXPECT_LT(userData().wallet(Wallet::Jewel).get(), 1000);
    // One commit is the batch waited for above, the other comes from the single step after the
    // purchase.
    EXPECT_EQ(storage.commits(), 2);
}

// A file where the folder of the save files goes: every save fails until it is taken away.
class FileInTheWay {
public:
    FileInTheWay() {
        std::filesystem::rename(m_folder, m_folder.string() + ".away");
        std::ofstream(m_folder) << "in the way";
    }
    // A copy would have its own destructor and try to move the folder back a second time.
    FileInTheWay(const FileInTheWay&) = delete;
    FileInTheWay& operator=(const FileInTheWay&) = delete;
    ~FileInTheWay() {
        // The file has to go first, since it occupies the name the folder returns to.
        std::filesystem::remove(m_folder);
        std::filesystem::rename(m_folder.string() + ".away", m_folder);
    }

private:
    std::filesystem::path m_folder = std::filesystem::path(rt::storage().writablePath()) / "asset_tarn";
};

TEST_F(Saving, ASaveThatKeepsFailingIsToldWithItsReasonInThePlayersLanguage) {
    const std::pair<Language, std::vector<std::string>> languages[] = {
        {Language::English, {"cannot be saved", "in the way", "keeps trying"}},
        {Language::German, {"nicht gespeichert", "im Weg", "weiter"}},
    };
    for (const auto& [language, words] : languages) {
        VXGraphics::Instance()->setLanguage(language);
        // The texts are loaded again after the language changes, so that the message is built from
        // the new ones.
        VXGraphics::Instance()->loadStrData();
        {
            const FileInTheWay obstacle;
            userData().save();
            // Waits for the writer, which a busy machine may keep from answering within a batch's frames.
            ASSERT_FALSE(rt::storage().flush());
            ASSERT_TRUE(until([] { return popup().m_visible; }));
            for (const std::string& word : words)
                EXPECT_THAT(popup().m_message, testing::HasSubstr(word));
            // Closes the message, so that the next language has to raise its own.
            confirmPopup();
        }
        // The obstacle went out of scope, so its destructor has put the folder back before this
        // save.
        userData().save();
        EXPECT_TRUE(rt::storage().flush()) << "saving did not work again once the file was gone";
    }
}

} // namespace
