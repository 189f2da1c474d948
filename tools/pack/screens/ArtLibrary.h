#pragma once

#include "tools/pack/core/Error.h"
#include "tools/pack/core/Files.h"

#include <map>
#include <mutex>

namespace pack {

// The drawings in assets/art/. "icons/gold" is the file icons/gold.svg, or the element with the id "gold" that
// stands directly in icons.svg. Jobs may use it at the same time.
class ArtLibrary {
public:
    explicit ArtLibrary(fs::path folder) : m_folder(std::move(folder)) {}

    // The drawing's elements, with the styles of the file's root and the definitions that it refers to.
    std::string drawing(const std::string& name) const;

private:
    struct File {
        std::string styles;
        std::string body;
        std::map<std::string, std::string, std::less<>> elements;
    };

    static File parse(const std::string& text, const std::string& path);
    const File* find(const std::string& name) const;

    fs::path m_folder;
    mutable std::mutex m_mutex;
    mutable std::map<std::string, File> m_files;
};

} // namespace pack
