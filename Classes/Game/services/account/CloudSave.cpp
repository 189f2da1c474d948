#include "Game/services/PGLogin.h"
#include "engine/core/ByteReader.h"
#include "engine/core/ByteWriter.h"
#include "engine/core/VXFile.h"
#include "engine/graphics/VXGraphics.h"
#include "runtime/Services.h"
#include "runtime/online/LocalAccount.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/storage/Settings.h"

#include <algorithm>

namespace {

constexpr float loadRetrySeconds = 2;
constexpr int loadRetries = 15;
constexpr std::size_t lengthSize = sizeof(std::uint32_t);

rt::Bytes packBundle() {
    ByteWriter bundle;
    for (const std::string_view name : PGLogin::m_cloudFiles) {
        const rt::Bytes file = VXFile::readFromDownloadFolder(name).value_or(rt::Bytes{});
        bundle.writeUint32(static_cast<std::uint32_t>(file.size()));
        bundle.writeBuff(file);
    }
    return bundle.take();
}

// The files in the order of their names; nothing when one claims more bytes than are left.
std::optional<std::vector<rt::ByteView>> splitBundle(rt::ByteView rest) {
    std::vector<rt::ByteView> files;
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

bool writeFiles(std::span<const rt::ByteView> files) {
    bool written = true;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i].empty())
            written &= VXFile::writeToDownloadFolder(PGLogin::m_cloudFiles[i], {files[i].begin(), files[i].end()});
    }
    return written;
}

} // namespace

void PGLogin::arm(bool save) {
    m_loadState = LoadState::Requested;
    m_saveState = SaveState::Requested;
    m_cloudBusy = true;
    m_cloudError = false;
    m_isSaveOp = save;
}

void PGLogin::fail(std::string_view error) {
    m_cloudError = true;
    m_cloudErrorText = error;
}

bool PGLogin::isRestoreUnderWay() const {
    const bool loading = m_cloudBusy && (m_signInPending ? m_loadAfterSignIn : !m_isSaveOp);
    // The key outlives a restore that was cut short, whose backup the next start offers again.
    return loading || !m_bundleData.empty() || rt::settings().getBool(restoringKey);
}

void PGLogin::doSaveData() {
    if (requireSignIn() && !isRestoreUnderWay())
        arm(true);
}

bool PGLogin::procSaveData() {
    if (m_saveState == SaveState::Requested) {
        rt::localAccount().saveGameDataBinary(m_bundleName, packBundle());
        m_saveState = SaveState::Sent;
    }
    return m_saveState != SaveState::Sent;
}

void PGLogin::onSaveGameData(bool success, std::string_view error) {
    if (m_saveState != SaveState::Sent)
        return;
    m_saveState = success ? SaveState::Saved : SaveState::Failed;
    if (!success)
        fail(error);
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
    m_loadInFlight = true;
    rt::localAccount().loadAllGameData();
}

bool PGLogin::proLoadData() {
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
    if (m_loadState == LoadState::Done)
        return;
    if (!error.empty())
        fail(error);
    if (!game) {
        m_loadInFlight = false;
        m_loadState = m_loadRetryCount < loadRetries ? LoadState::AnsweredEmpty : LoadState::Done;
    } else if (game->name == m_bundleName) {
        m_bundleData = game->bytes;
        m_loadState = LoadState::Done;
    }
}

bool PGLogin::cloudLoadDataParseWrite() {
    const auto files = splitBundle(m_bundleData);
    const bool written = files && writeFiles(*files);
    if (!written)
        fail(files ? "The restored files could not be written." : "The backup is damaged.");
    else
        rt::frameLoop().saveSoon();
    // Only a failed write is worth another try at the next start.
    rt::settings().setBool(restoringKey, files && !written);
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
    if (offset + lengthSize <= buffer.size())
        std::ranges::copy(number.bytes(), buffer.subspan(offset).begin());
}

std::uint32_t PGLogin::ChangeByteToUInt32(rt::ByteView buffer, std::size_t offset) {
    return ByteReader(buffer.subspan(std::min(offset, buffer.size()))).readUint32();
}
