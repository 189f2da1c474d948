#pragma once

#include <filesystem>
#include <functional>
#include <memory>

namespace rt {

class Application;
class Clock;
class FileSystem;

struct HostOptions {
    std::filesystem::path data;
    std::filesystem::path assets;
    Clock* clock = nullptr; // the system's if null
    bool headless = false;  // the same device on every machine, and one that opens no links
    // The calls by which saving changes the disk; the system's if empty. Benchmarks count them.
    std::function<std::unique_ptr<FileSystem>()> disk;
};

// "assets" beside the program's own folder.
std::filesystem::path defaultAssetFolder();

// Owns the desktop's services, and keeps them installed while it lives.
class Host {
public:
    // Throws std::runtime_error if there is no content, or the data folder is unwritable or in use.
    explicit Host(const HostOptions& options);
    ~Host();

    // Until this is called, and without a sound device, the game is silent.
    void openSound();
    // Throws std::runtime_error if the application refuses.
    void launch(Application& application);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace rt
