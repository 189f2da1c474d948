#pragma once

#include "tools/pack/anim/Animation.h"
#include "tools/pack/screens/Entry.h"
#include "tools/pack/screens/Templates.h"

namespace pack {

class Build;

// The rows and frames that the files of assets/anim/<name>/ claim, with their objects still unread. All outlines
// are made first, so that any object can name a row or a frame of any animation.
class Outline {
public:
    struct FrameSource {
        Entry heading;
        int row = 0;
        std::string rowName;
        fs::path file;
        // The row's own list of objects, not a frame written out below it.
        bool isImplicit = false;
    };

    struct RowSource {
        Row settings;
        int frameTime = 0;
        std::vector<int> keyTimes;
        bool isShared = false;
        Location where;
        std::map<int, FrameSource> frames;
    };

    struct RowName {
        std::string name;
        int row = 0;
        fs::path file;
        Location where;
    };

    // Enters the names of rows and frames in the catalog.
    Outline(Build& build, std::string name, Templates widgets);

    std::string name;
    std::vector<fs::path> files;
    std::map<int, RowSource> rows;
    std::vector<RowName> rowNames;
    Templates templates;
    MapHeader map;
    std::vector<std::string> companions;
    // Images whose numbers in the sheet the game relies on.
    std::vector<Entry> numberedImages;

private:
    void readFolder(const std::string& folder);
    void readFile(const fs::path& file);
    void readMap(const Yaml& text);
    void readRow(Entry heading, const fs::path& file);
    RowSource& claimRow(Entry& heading);
    void claimFrame(RowSource& row, FrameSource frame);
    void define(const std::string& path, int number, const Location& where);

    Build& m_build;
    std::vector<std::string> m_folders;
};

} // namespace pack
