#include "tests/support/TestRuntime.h"

#include "runtime/FrameQueue.h"
#include "tests/support/Paths.h"

namespace test {

namespace {

std::string tablePath(std::string_view name) {
    return "res/Data/" + std::string(name) + ".dat";
}

rt::DesktopDevice::Options recordingInto(std::vector<std::string>& lines, std::vector<std::string>& urls) {
    rt::DesktopDevice::Options options;
    options.journal = [&lines](std::string_view line) { lines.emplace_back(line); };
    options.opener = [&urls](const std::string& url) {
        urls.push_back(url);
        return true;
    };
    return options;
}

} // namespace

TestRuntime::TestRuntime(Content content)
    : m_pack(packDir()), assets(content == Content::RealPack ? &m_pack : nullptr),
      device(recordingInto(deviceLog, openedUrls)) {
    rt::Services& services = rt::services();
    services.assets = &assets;
    services.storage = &storage;
    services.settings = &settings;
    services.clock = &clock;
    services.device = &device;
    services.audio = &audio;
    services.scene = &scene;
    services.frameLoop = &frameLoop;
}

TestRuntime::~TestRuntime() {
    rt::services() = m_previous;
}

void TestRuntime::addTable(std::string_view name, const IntRows& ints, const TextRows& texts) {
    assets.add(tablePath(name), numericTable(ints, texts));
}

void TestRuntime::addStringList(std::string_view name, const std::vector<std::string>& entries) {
    assets.add(tablePath(name), stringList(entries));
}

void TestRuntime::deliverAnswers() {
    rt::frameQueue().runPosted();
}

} // namespace test
