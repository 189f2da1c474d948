/*
 * Packs the save files and the leaderboard secret into one bundle, keeps it with the player's
 * account and restores it. Saving and loading are small state machines: arm() starts one,
 * procSaveData() or proLoadData() is polled, and the account's answers move the state on. Both
 * begin by fetching the stored games, and m_isSaveOp decides who gets the answer. A save first
 * compares the stored backup with the game and holds back if the backup is ahead. A mark of the
 * last known backup in the settings tells whether the stored one is already known.
 */
#include "Game/data/Options.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/save/SaveFile.h"
#include "Game/services/PGLogin.h"
#include "Game/services/ToastRanking.h"
#include "content/strings/title.h"
#include "engine/core/ByteReader.h"
#include "engine/core/ByteWriter.h"
#include "engine/core/VXFile.h"
#include "engine/core/VXUtil.h"
#include "engine/graphics/VXGraphics.h"
#include "runtime/Log.h"
#include "runtime/Services.h"
#include "runtime/online/LocalAccount.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/storage/Settings.h"

#include <algorithm>

namespace {

constexpr float loadRetrySeconds = 2;
constexpr int loadRetries = 15;
constexpr std::size_t lengthSize = sizeof(std::uint32_t);

// After the files comes the account's leaderboard secret, as one more entry. Readers that know only the files stop
// before it, and a bundle without it restores the files alone.
rt::Bytes packBundle() {
    ByteWriter bundle;
    for (const std::string_view name : PGLogin::m_cloudFiles) {
        // A missing file still gets an entry, of length 0, because entries are told apart only by
        // their place in m_cloudFiles.
        const rt::Bytes file = VXFile::readFromDownloadFolder(name).value_or(rt::Bytes{});
        bundle.writeUint32(static_cast<std::uint32_t>(file.size()));
        bundle.writeBuff(file);
    }
    // Packing can create the secret, since the first call makes one.
    const std::string secret = ToastRanking::playerSecret();
    bundle.writeUint32(static_cast<std::uint32_t>(secret.size()));
    bundle.writeBuff(rt::bytesOf(secret));
    return bundle.take();
}

// What follows the files; empty when it is not a secret.
std::string secretAfter(rt::ByteView rest) {
    // The size is checked first so that the subtraction cannot wrap. With 20 bytes left, a claimed
    // length of 16 passes and 17 does not.
    if (rest.size() < lengthSize || PGLogin::ChangeByteToUInt32(rest, 0) > rest.size() - lengthSize)
        return {};
    const std::string secret(rt::textOf(rest.subspan(lengthSize, PGLogin::ChangeByteToUInt32(rest, 0))));
    return ToastRanking::isPlayerSecret(secret) ? secret : "";
}

// The files in the order of their names; nothing when one claims more bytes than are left. The rest is what follows
// them.
std::optional<std::vector<rt::ByteView>> splitBundle(rt::ByteView& rest) {
    std::vector<rt::ByteView> files;
    // A bundle with fewer entries than names gives a shorter list, so callers must check the
    // index.
    while (rest.size() >= lengthSize && files.size() < PGLogin::m_cloudFiles.size()) {
        const std::size_t length = PGLogin::ChangeByteToUInt32(rest, 0);
        rest = rest.subspan(lengthSize);
        if (length > rest.size())
            return std::nullopt;
        files.push_back(rest.first(length));
        rest = rest.subspan(length);
    }
    return files;
}

using Progress = UserDataManagerBase::Progress;

// What the main file of each world holds; nothing for a missing one.
std::array<std::optional<Progress>, worldCount> progressOf(rt::ByteView bundle) {
    std::array<std::optional<Progress>, worldCount> progress;
    const auto files = splitBundle(bundle);
    for (int world = 0; files && world < worldCount; ++world) {
        const std::string name = saveFileName(UserDataManagerBase::SAVE_FILE_NAME, world);
        // If the name is not in the list, this is the list's size, which the test below rejects.
        const auto at =
            static_cast<std::size_t>(std::ranges::find(PGLogin::m_cloudFiles, name) - PGLogin::m_cloudFiles.begin());
        if (at < files->size() && !(*files)[at].empty())
            progress[world] = UserDataManagerBase::readProgress({(*files)[at].begin(), (*files)[at].end()});
    }
    return progress;
}

struct Lead {
    Progress backup;
    Progress game;
};

// The first world in which the backup has reached a later stage or holds more jewels than the game.
std::optional<Lead> leadOf(rt::ByteView backup, rt::ByteView game) {
    const auto backupProgress = progressOf(backup);
    const auto gameProgress = progressOf(game);
    for (int world = 0; world < worldCount; ++world) {
        if (!backupProgress[world])
            continue;
        // A world missing from the game counts as a default Progress.
        const Lead lead{*backupProgress[world], gameProgress[world].value_or(Progress{})};
        if (lead.backup.bestStage > lead.game.bestStage || lead.backup.jewels > lead.game.jewels)
            return lead;
    }
    return std::nullopt;
}

std::string markOf(rt::ByteView bundle) {
    // Size and checksum: 1024 bytes with checksum 0xabcd give "1024:0000abcd".
    return fmt::format("{}:{:08x}", bundle.size(), VXFile::crc32(bundle));
}

bool isOwnBackup(rt::ByteView bundle) {
    return rt::settings().getString(PGLogin::ownBackupKey) == markOf(bundle);
}

bool writeFiles(std::span<const rt::ByteView> files) {
    bool written = true;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Empty entries are skipped, which leaves the game's own file in place. One failed write
        // does not stop the others, so a false result can still mean that some files were
        // replaced.
        if (!files[i].empty())
            written &= VXFile::writeToDownloadFolder(PGLogin::m_cloudFiles[i], {files[i].begin(), files[i].end()});
    }
    return written;
}

} // namespace

void PGLogin::arm(bool save) {
    m_loadState = LoadState::Requested;
    // Both states are reset for either operation, so nothing remains of an earlier one.
    m_saveState = SaveState::Requested;
    m_cloudBusy = true;
    m_cloudError = false;
    m_isSaveOp = save;
    m_heldBackupAsked = false;
}

void PGLogin::fail(std::string_view error) {
    m_cloudError = true;
    m_cloudErrorText = error;
}

// The service speaks its own language; the player is told in theirs.
void PGLogin::failUnanswered(std::string_view serviceError) {
    rt::log::warning("The account service answered: {}", serviceError);
    fail(uiText(str::title::serviceUnreachable));
}

bool PGLogin::isRestoreUnderWay() const {
    // While sign-in is pending, arm() has not yet run for the waiting operation and m_isSaveOp may
    // belong to the one before, so m_loadAfterSignIn answers instead.
    const bool loading = m_cloudBusy && (m_signInPending ? m_loadAfterSignIn : !m_isSaveOp);
    // The key outlives a restore that was cut short, whose backup the next start offers again.
    return loading || !m_bundleData.empty() || rt::settings().getBool(restoringKey);
}

void PGLogin::doSaveData() {
    // A save during a restore would pack files that the restore is about to replace.
    if (requireSignIn() && !isRestoreUnderWay())
        arm(true);
}

bool PGLogin::procSaveData() {
    if (m_saveState == SaveState::Requested) {
        // Set before the request, because checkBackupBeforeSave() ignores answers in any other
        // state.
        m_saveState = SaveState::Checking;
        requestSavedGames();
    }
    // True means that there is nothing to wait for, not that the save worked: Failed and Held end
    // the waiting too.
    return m_saveState != SaveState::Checking && m_saveState != SaveState::Sent;
}

void PGLogin::checkBackupBeforeSave(const rt::SavedGame* game, std::string_view error) {
    if (m_saveState != SaveState::Checking)
        return;
    // Other saved games are passed over. A null game means that no bundle was found, and the save
    // goes on with nothing to compare.
    if (game && game->name != m_bundleName)
        return;
    m_loadInFlight = false;
    // A backup that could not be seen is not replaced.
    if (!error.empty()) {
        m_saveState = SaveState::Failed;
        failUnanswered(error);
        return;
    }
    rt::Bytes bundle = packBundle();
    const rt::ByteView stored = game ? rt::ByteView(game->bytes) : rt::ByteView();
    // The save is held only if the stored backup is not known here and is ahead in some world. Its
    // bytes stay in m_bundleData for the question to the player, and meanwhile isRestoreUnderWay()
    // keeps new saves out.
    if (!m_replaceAllowed && !stored.empty() && !isOwnBackup(stored) && leadOf(stored, bundle)) {
        m_bundleData.assign(stored.begin(), stored.end());
        m_saveState = SaveState::Held;
        return;
    }
    send(std::move(bundle));
}

void PGLogin::send(rt::Bytes bundle) {
    // Permission to replace a backup is good for one save.
    m_replaceAllowed = false;
    // Taken before the bundle is moved away, and put in the settings only once the account
    // confirms the save.
    m_sentBackup = markOf(bundle);
    m_saveState = SaveState::Sent;
    rt::localAccount().saveGameDataBinary(m_bundleName, std::move(bundle));
}

void PGLogin::onSaveGameData(bool success, std::string_view error) {
    if (m_saveState != SaveState::Sent)
        return;
    m_saveState = success ? SaveState::Saved : SaveState::Failed;
    if (success)
        rt::settings().setString(ownBackupKey, m_sentBackup);
    else
        failUnanswered(error);
}

bool PGLogin::isBundleAhead() const {
    return leadOf(m_bundleData, packBundle()).has_value();
}

std::string PGLogin::heldBackupQuestion() const {
    const Lead lead = leadOf(m_bundleData, packBundle()).value_or(Lead{});
    std::string text = uiText(str::title::backupAhead);
    // Stages count from 0 inside and from 1 for the player, so bestStage 4 is shown as 5.
    const std::pair<std::string_view, std::string> figures[] = {
        {"[backupStage]", std::to_string(lead.backup.bestStage + 1)},
        {"[backupJewels]", VXUtil::addComma(lead.backup.jewels)},
        {"[gameStage]", std::to_string(lead.game.bestStage + 1)},
        {"[gameJewels]", VXUtil::addComma(lead.game.jewels)},
    };
    for (const auto& [mark, figure] : figures)
        text = VXUtil::replaceString(text, mark, figure);
    return text;
}

void PGLogin::adoptBackup() const {
    // The next save may then replace this backup without asking. It needs the bytes, so call it
    // before the bundle is freed.
    rt::settings().setString(ownBackupKey, markOf(m_bundleData));
}

void PGLogin::forgetOwnBackup() {
    rt::settings().setString(ownBackupKey, "");
}

void PGLogin::doLoadData() {
    if (!requireSignIn())
        return;
    arm(false);
    m_loadRetryTimer = loadRetrySeconds;
    loadAllData();
}

void PGLogin::loadAllData() {
    if (!requireSignIn())
        return;
    m_loadRetryCount = 0;
    requestSavedGames();
}

void PGLogin::requestSavedGames() {
    // Keeps proLoadData() from counting down to another request while this one is unanswered.
    m_loadInFlight = true;
    rt::localAccount().loadAllGameData();
}

bool PGLogin::proLoadData() {
    // An error also ends the polling, so the caller has to look at m_cloudError before using the
    // bundle.
    if (m_cloudError)
        return true;
    if (m_loadState == LoadState::AnsweredEmpty && !m_loadInFlight) {
        m_loadRetryTimer -= VXGraphics::Instance()->m_frameTime;
        if (m_loadRetryTimer < 0) {
            m_loadRetryTimer = loadRetrySeconds;
            ++m_loadRetryCount;
            requestSavedGames();
        }
    }
    return m_loadState == LoadState::Done;
}

void PGLogin::onLoadGameData(const rt::SavedGame* game, std::string_view error) {
    if (m_isSaveOp) {
        checkBackupBeforeSave(game, error);
        return;
    }
    if (m_loadState == LoadState::Done)
        return;
    if (!error.empty())
        failUnanswered(error);
    if (!game) {
        m_loadInFlight = false;
        // The first request and 15 repeats may come back empty. At count 15 the load is Done with
        // no bundle, after about 30 seconds of waiting between requests.
        m_loadState = m_loadRetryCount < loadRetries ? LoadState::AnsweredEmpty : LoadState::Done;
    } else if (game->name == m_bundleName) {
        m_bundleData = game->bytes;
        m_loadState = LoadState::Done;
    }
}

bool PGLogin::cloudLoadDataParseWrite() {
    rt::ByteView rest = m_bundleData;
    // Moves rest past the files, so it must run before secretAfter() reads what is left.
    const auto files = splitBundle(rest);
    const bool written = files && writeFiles(*files);
    // The secret is replaced only along with the files, so a failed restore keeps the current one.
    if (const std::string secret = secretAfter(rest); written && !secret.empty())
        rt::settings().setString(ToastRanking::secretSetting, secret);
    if (!written)
        fail(uiText(files ? str::title::restoreUnwritten : str::title::backupDamaged));
    else
        rt::frameLoop().saveSoon();
    // Only a failed write is worth another try at the next start.
    rt::settings().setBool(restoringKey, files && !written);
    // The restored backup now counts as known, so the next save can replace it. The mark needs the
    // bytes, hence before freeBundle().
    if (written)
        rt::settings().setString(ownBackupKey, markOf(m_bundleData));
    freeBundle();
    m_restorePending = false;
    return written;
}

void PGLogin::saveData(std::string_view name) {
    if (std::optional<rt::Bytes> file = VXFile::readFromDownloadFolder(name))
        rt::localAccount().saveGameDataBinary(name, std::move(*file));
}

void PGLogin::loadData(std::string_view name) {
    rt::localAccount().loadGameData(name);
}

void PGLogin::fetchGameDataNames() {
    requireSignIn();
}

void PGLogin::convertUint32ToByte(std::span<std::uint8_t> buffer, std::uint32_t value, std::size_t offset) {
    ByteWriter number;
    number.writeUint32(value);
    // The number is written only if all four bytes fit; otherwise the buffer stays as it was.
    if (offset + lengthSize <= buffer.size())
        std::ranges::copy(number.bytes(), buffer.subspan(offset).begin());
}

std::uint32_t PGLogin::ChangeByteToUInt32(rt::ByteView buffer, std::size_t offset) {
    // An offset past the end is cut to the size, since subspan() must not start beyond it.
    return ByteReader(buffer.subspan(std::min(offset, buffer.size()))).readUint32();
}
