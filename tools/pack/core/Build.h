#pragma once

#include "tools/pack/core/Cache.h"
#include "tools/pack/core/Catalog.h"
#include "tools/pack/core/Files.h"
#include "tools/pack/core/Header.h"

#include <mutex>
#include <set>

namespace pack {

struct Options {
    fs::path assets;
    // These two belong to the compiler: it removes every file in them that it did not write.
    fs::path pack;
    fs::path headers;
    fs::path cache;
    fs::path font;
};

// One run of the compiler: where its sources are, and where results go. Jobs may use it at the same time.
class Build {
public:
    explicit Build(Options options) : m_options(std::move(options)), m_cache(m_options.cache) {}

    const Options& options() const { return m_options; }
    const Cache& cache() const { return m_cache; }
    Catalog& catalog() { return m_catalog; }

    fs::path source(const fs::path& path) const { return m_options.assets / path; }
    // The files anywhere below assets/`folder`, sorted.
    std::vector<fs::path> sources(const fs::path& folder, std::string_view extension = {}) const {
        return listFiles(source(folder), extension);
    }

    // `path` is within the pack: "res/Ani/menu.gap".
    void emit(const fs::path& path, ByteSpan bytes);
    void emitLink(const fs::path& path, const fs::path& target);
    // `path` is what follows "content/" in an include. CMakeLists.txt says which paths the build expects.
    void emitHeader(const fs::path& path, const Header& header);
    // A text for people, beside the headers. Gives the file's place.
    fs::path emitReport(const fs::path& name, std::string_view text);

    // A line for whoever runs the build.
    void note(std::string line);
    const std::vector<std::string>& notes() const { return m_notes; }

    void removeStaleOutputs() const;

private:
    fs::path claim(const fs::path& file);

    Options m_options;
    Cache m_cache;
    Catalog m_catalog;
    std::mutex m_mutex;
    std::set<fs::path> m_outputs;
    std::vector<std::string> m_notes;
};

} // namespace pack
