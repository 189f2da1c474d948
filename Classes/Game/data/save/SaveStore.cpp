/*
 * Moves save files between disk and their parsers while guarding data that could not be loaded.
 * Loading may set a flag that blocks writing until forget, and the last written contents are
 * remembered to skip needless writes. Between startTrial and endTrial, load collects its findings
 * in m_trial instead of making copies.
 */
#include "Game/data/save/SaveStore.h"

#include "Game/data/links/Neighbours.h"
#include "engine/core/VXFile.h"
#include "runtime/Log.h"

bool SaveStore::load(const std::string& name, const std::function<void(SaveReader&)>& parse) {
    // An absent file is normal and leaves writing allowed; one that exists but cannot be read does
    // not.
    if (!VXFile::Instance()->findApplicationData(name))
        return false;
    const std::optional<rt::Bytes> stored = VXFile::readFromDownloadFolder(name);
    if (!stored) {
        rt::log::error("{} cannot be read; nothing is saved until it can", name);
        m_hasUnreadableFile = true;
        return false;
    }
    const SaveImage image(*stored);
    SaveReader reader(image);
    parse(reader);
    // Every field that the game writes is read back, so what is left over belongs to another kind of file.
    const bool readWhole = !reader.endedEarly() && reader.remaining() == 0;
    if (m_trying) {
        m_trial.found[name] = *stored;
        // A valid checksum rules out plain damage, so a partial read here points to the wrong
        // loader.
        if (image.hasValidCrc() && !readWhole)
            m_trial.notReadWhole[name] = *stored;
    } else if (!image.hasValidCrc() || !readWhole) {
        keepAside(name, *stored);
    }
    return true;
}

// Tries .damaged1, .damaged2 and so on, until a name is free or a copy with the same bytes turns
// up. Loading one damaged file repeatedly thus adds no further copies.
void SaveStore::keepAside(const std::string& name, const rt::Bytes& stored) {
    for (int number = 1;; ++number) {
        const std::string copyName = fmt::format("{}.damaged{}", name, number);
        if (!VXFile::Instance()->findApplicationData(copyName)) {
            rt::log::warning("{} is damaged; a copy is kept as {}", name, copyName);
            VXFile::writeToDownloadFolder(copyName, stored);
            return;
        }
        if (VXFile::readFromDownloadFolder(copyName) == stored)
            return;
    }
}

bool SaveStore::write(const std::string& name, const SaveWriter& file) {
    if (m_trying)
        return false;
    if (m_hasUnreadableFile) {
        // The exchange lets the notice appear once, however many writes are refused.
        if (!std::exchange(m_refusalShown, true))
            neighbour::lobby().showNotice("Save Error !!");
        return false;
    }
    // Even while the disk fails the file stays staged and is tried again, so it counts as written.
    m_lastWritten[name] = file.bytes();
    return VXFile::writeToDownloadFolder(name, file.seal());
}

bool SaveStore::writeIfChanged(const std::string& name, const SaveWriter& file) {
    const auto last = m_lastWritten.find(name);
    // Compares the plain bytes, before checksum and cipher.
    return (last != m_lastWritten.end() && last->second == file.bytes()) || write(name, file);
}

void SaveStore::assumeWritten(const std::string& name, const SaveWriter& file) {
    m_lastWritten[name] = file.bytes();
}

void SaveStore::forget() {
    *this = {};
}

void SaveStore::startTrial() {
    forget();
    m_trying = true;
}

SaveStore::Trial SaveStore::endTrial() {
    // The findings are taken out first, because forget resets the whole store, m_trial and
    // m_trying included.
    Trial trial = std::exchange(m_trial, {});
    forget();
    return trial;
}
