/*
 * Runs the asset packer from the command line. Build-time defaults fill the options, arguments
 * override them, the pack is compiled if needed, and the preview subcommand then draws an
 * animation from it. Compiling comes first because the preview reads the pack folder. Notes and
 * page paths go to standard output; an exception ends the run with its message on standard error
 * and a failure code.
 */
#include "tools/pack/Compiler.h"
#include "tools/pack/anim/Animation.h"
#include "tools/pack/preview/Preview.h"

#include <CLI/CLI.hpp>

// The build runs this program under the thread sanitizer too, which can't see how librsvg guards its shared state.
// Suppressing those reports one by one takes minutes.
extern "C" const char* __tsan_default_options() {
    // The sanitizer's runtime finds this function by its C name at start-up, hence the extern "C".
    return "report_bugs=0";
}

namespace {

constexpr int mostSamples = 200;
constexpr int leastZoom = 5;
constexpr int mostZoom = 1000;

const CLI::App* addPreviewCommand(CLI::App& app, pack::PreviewOptions& options) {
    CLI::App* command = app.add_subcommand("preview", "Compiles, then draws a contact sheet of an animation's rows");
    command->add_option("animation", options.animation, "Its name")->required();
    command->add_option("--rows", options.rows, "Only these rows: 0,4,10-12")->delimiter(',');
    command->add_option("--frames", options.frames, "Only these frames of still rows")->delimiter(',');
    command->add_option("--out", options.out, "The PNG file; build/preview/NAME.png if not given");
    command->add_option("--samples", options.samples, "Pictures of each key-frame row")
        ->check(CLI::Range(1, mostSamples));
    command->add_option("--zoom", options.zoom, "Size in percent")->check(CLI::Range(leastZoom, mostZoom));
    // Costumes count from 0, so the highest is one below costumeCount.
    command->add_option("--costume", options.costume, "The look that images take")
        ->check(CLI::Range(0, pack::costumeCount - 1));
    command->add_option("--language", options.language, "The language of texts");
    // The leading ! makes a negative flag: giving --no-areas stores false in an option that is
    // true by default.
    command->add_flag("!--no-areas", options.areas, "Leave out the areas");
    command->add_flag("!--no-numbers", options.numbers, "Leave out the object numbers");
    return command;
}

} // namespace

int main(int argc, char** argv) {
    pack::Options options{TARN_ASSET_DIR, TARN_PACK_DIR, TARN_HEADER_DIR, TARN_PACK_CACHE_DIR, TARN_FONT};

    CLI::App app("Compiles Tarn's content into the files that the game loads.");
    // This and fallthrough come before the options and the subcommand, which take over these
    // settings when they are created.
    app.option_defaults()->always_capture_default();
    // Lets options of the main program, such as --cache, follow the subcommand. An --out after
    // preview is the PNG file; before it, the pack folder.
    app.fallthrough();
    app.add_option("--assets", options.assets, "The content's sources")->check(CLI::ExistingDirectory);
    app.add_option("--out", options.pack, "Where the pack goes");
    app.add_option("--headers", options.headers, "Where the headers of names go");
    app.add_option("--cache", options.cache, "Where results are kept between runs");
    app.add_option("--font", options.font, "The font that the pack links to")->check(CLI::ExistingFile);
    pack::PreviewOptions preview;
    // The options are bound by reference and filled in by the parse below, so preview holds only
    // its defaults until then.
    const CLI::App* previewCommand = addPreviewCommand(app, preview);
    // Returns from main on a bad argument and after --help.
    CLI11_PARSE(app, argc, argv);

    try {
        pack::Build build(options);
        pack::compileIfChanged(build);
        for (const std::string& note : build.notes())
            fmt::print("{}\n", note);
        if (previewCommand->parsed())
            for (const pack::fs::path& page : pack::writePreview(options.pack, preview))
                fmt::print("{}\n", page.string());
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
