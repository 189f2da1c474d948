/*
 * Builds the runtime's services as one block and installs them for the rest of the program to
 * reach through services(). The constructor needs stamped content and a data folder that opens; if
 * either fails, a StartRefusal leaves it before anything is installed. openSound() then swaps the
 * silent audio for the one openAudio() returns, and launch() hands the application to the frame
 * loop and starts it.
 */
#include "runtime/Host.h"

#include "runtime/Services.h"
#include "runtime/StartRefusal.h"
#include "runtime/audio/MixerAudio.h"
#include "runtime/audio/SilentAudio.h"
#include "runtime/device/DesktopDevice.h"
#include "runtime/device/SystemClock.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/scene/Scene.h"
#include "runtime/storage/DiskStorage.h"
#include "runtime/storage/FolderAssets.h"
#include "runtime/storage/Settings.h"

#include <SDL.h>
#include <fmt/format.h>

#include <stdexcept>
#include <string_view>

namespace rt {

namespace {

namespace fs = std::filesystem;

// tarn-pack leaves this stamp in every folder it fills: a folder without it, empty or not, holds no content.
constexpr std::string_view packStamp = ".tarn-pack";

fs::path existingContent(const fs::path& folder) {
    // A failed lookup, say in a missing folder, fills the ignored error code and counts as no
    // content, instead of throwing a filesystem error.
    if (std::error_code ignored; !fs::is_regular_file(folder / packStamp, ignored))
        throw StartRefusal(StartRefusal::Reason::NoContent, folder,
                           fmt::format("there is no content in {}; name its folder with --assets", folder.string()));
    return folder;
}

std::unique_ptr<Storage> openStorage(const HostOptions& options) {
    DiskStorage::Opened opened =
        DiskStorage::open(options.data, options.disk ? options.disk() : std::make_unique<FileSystem>());
    if (!opened.storage)
        throw *opened.refusal;
    return std::move(opened.storage);
}

} // namespace

fs::path defaultAssetFolder() {
    // SDL may return null, and then the working directory is the base. A program folder of
    // /opt/game/bin/ gives /opt/game/assets once the ".." is folded away.
    const std::unique_ptr<char, void (*)(void*)> programFolder(SDL_GetBasePath(), SDL_free);
    return (fs::path(programFolder ? programFolder.get() : ".") / ".." / "assets").lexically_normal();
}

// The order of the members matters: settings is built on storage, and audio, declared after
// assets, is destroyed before them.
struct Host::Parts {
    explicit Parts(const HostOptions& options)
        : assets(existingContent(options.assets)), storage(openStorage(options)), settings(*storage),
          device(options.headless ? DesktopDevice::Options() : DesktopDevice::thisMachine()) {}

    FolderAssets assets;
    std::unique_ptr<Storage> storage;
    Settings settings;
    SystemClock systemClock;
    DesktopDevice device;
    std::unique_ptr<Audio> audio = std::make_unique<SilentAudio>();
    Scene scene;
    FrameLoop frameLoop;
};

Host::Host(const HostOptions& options) : m_parts(std::make_unique<Parts>(options)) {
    services() = {
        .assets = &m_parts->assets,
        .storage = m_parts->storage.get(),
        .settings = &m_parts->settings,
        .clock = options.clock ? options.clock : &m_parts->systemClock,
        .device = &m_parts->device,
        .audio = m_parts->audio.get(),
        .scene = &m_parts->scene,
        .frameLoop = &m_parts->frameLoop,
    };
}

Host::~Host() {
    // The parts go while services() is still filled, so that one being destroyed can reach those
    // declared before it.
    m_parts.reset();
    services() = {};
}

void Host::openSound() {
    // The assignment destroys the audio that services() points to, so the entry must be renewed
    // right after it.
    m_parts->audio = openAudio(m_parts->assets);
    services().audio = m_parts->audio.get();
}

void Host::launch(Application& application) {
    m_parts->frameLoop.setApplication(&application);
    if (!application.launch())
        throw std::runtime_error("the game could not be launched");
}

} // namespace rt
