#pragma once

#include "Game/data/save/SaveFile.h"

#include <functional>
#include <map>

// Loads and writes save files, and sees to it that no write destroys what could not be loaded.
class SaveStore {
public:
    // Runs `parse` on the file's fields; false when there is no such file. A damaged file is parsed as far as it
    // goes, and a copy of it is put aside.
    bool load(const std::string& name, const std::function<void(SaveReader&)>& parse);

    // False when the file is not on its way to the disk. Once a file could not be read none is written, since the
    // others would then hold a price without what it bought, or the reverse.
    bool write(const std::string& name, const SaveWriter& file);
    // Skips a file that was last written with the same contents.
    bool writeIfChanged(const std::string& name, const SaveWriter& file);
    // Lets writeIfChanged skip these contents, whether or not there is such a file.
    void assumeWritten(const std::string& name, const SaveWriter& file);

    // The files on disk may have been replaced: assume nothing about them.
    void forget();

    // Files by their names, as they were stored.
    using Files = std::map<std::string, rt::Bytes>;
    // Until endTrial, loading only judges the files, and nothing is written or kept aside.
    void startTrial();
    struct Trial {
        // Their checksum held, but their loader could not read them whole, as a file of another kind in their place.
        Files notReadWhole;
        // Every file that was there.
        Files found;
    };
    Trial endTrial();

private:
    static void keepAside(const std::string& name, const rt::Bytes& stored);

    std::map<std::string, rt::Bytes> m_lastWritten;
    bool m_hasUnreadableFile = false;
    bool m_refusalShown = false;
    bool m_trying = false;
    Trial m_trial;
};
