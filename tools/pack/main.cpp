#include "tools/pack/Compiler.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    pack::Options options{TARN_ASSET_DIR, TARN_PACK_DIR, TARN_HEADER_DIR, TARN_PACK_CACHE_DIR, TARN_FONT};

    CLI::App app("Compiles Tarn's content into the files that the game loads.");
    app.option_defaults()->always_capture_default();
    app.fallthrough();
    app.add_option("--assets", options.assets, "The content's sources")->check(CLI::ExistingDirectory);
    app.add_option("--out", options.pack, "Where the pack goes");
    app.add_option("--headers", options.headers, "Where the headers of names go");
    app.add_option("--cache", options.cache, "Where results are kept between runs");
    app.add_option("--font", options.font, "The font that the pack links to")->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);

    try {
        pack::Build build(options);
        pack::compileIfChanged(build);
        for (const std::string& note : build.notes())
            fmt::print("{}\n", note);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
