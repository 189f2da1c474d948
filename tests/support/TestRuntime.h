#pragma once

#include "runtime/Services.h"
#include "runtime/device/Clock.h"
#include "runtime/device/DesktopDevice.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/scene/Scene.h"
#include "runtime/storage/FolderAssets.h"
#include "runtime/storage/MemoryAssets.h"
#include "runtime/storage/MemoryStorage.h"
#include "runtime/storage/Settings.h"
#include "tests/support/RecordingAudio.h"
#include "tests/support/Tables.h"

namespace test {

// What lies behind the assets that a test adds.
enum class Content { None, RealPack };

// Installs in-memory services for as long as it lives. Make it before anything that uses the engine.
class TestRuntime {
public:
    explicit TestRuntime(Content content = Content::None);
    ~TestRuntime();
    TestRuntime(const TestRuntime&) = delete;
    TestRuntime& operator=(const TestRuntime&) = delete;

    void addTable(std::string_view name, const IntRows& ints, const TextRows& texts = {});
    // The name must contain "string".
    void addStringList(std::string_view name, const std::vector<std::string>& entries);

    // Delivers what workers and the device have posted, as the start of a frame does.
    void deliverAnswers();

private:
    rt::Services m_previous = rt::services();
    rt::FolderAssets m_pack;

public:
    rt::MemoryAssets assets;
    rt::MemoryStorage storage;
    rt::Settings settings{storage};
    rt::ManualClock clock;
    // The device's lines, such as "analytics GET_UNIT LEVEL=3", and the links it was asked to open.
    std::vector<std::string> deviceLog;
    std::vector<std::string> openedUrls;
    rt::DesktopDevice device;
    RecordingAudio audio;
    rt::Scene scene;
    rt::FrameLoop frameLoop;
};

} // namespace test
