#pragma once

#include "Game/data/save/SaveFile.h"

#include <functional>
#include <map>
#include <set>

// Loads and writes save files, and sees to it that no write destroys what could not be loaded.
class SaveStore {
public:
    // Runs `parse` on the file's fields; false when there is no such file. A damaged file is parsed as far as it
    // goes, after a copy of it has been put aside.
    bool load(const std::string& name, const std::function<void(SaveReader&)>& parse);

    // False when the file is not on its way to the disk.
    bool write(const std::string& name, const SaveWriter& file);
    // Skips a file that was last written with the same contents.
    bool writeIfChanged(const std::string& name, const SaveWriter& file);

    // The files on disk may have been replaced: assume nothing about them.
    void forget();

private:
    static void keepAside(const std::string& name, const rt::Bytes& stored);

    std::map<std::string, rt::Bytes> m_lastWritten;
    std::set<std::string> m_unreadable;
    bool m_refusalShown = false;
};
