#include "engine/core/VXUtil.h"

#include "runtime/Log.h"
#include "runtime/Services.h"
#include "runtime/device/Device.h"

#include <chrono>

namespace {

// Unix seconds, or 0 when there is no network time to be had.
std::time_t fetchNetworkTime() {
    if (!rt::device().isConnected())
        return 0;
    return rt::device().networkTime().value_or(std::chrono::seconds::zero()).count();
}

std::string describe(_FILETIME time) {
    return app::FTDateTimeToStr(time, true);
}

} // namespace

void VXUtil::ntpdate() {
    app::RelTime.reset();
    const std::time_t networkTime = fetchNetworkTime();
    if (networkTime == 0) {
        rt::log::info("There is no network time; the game clock follows the device's");
        return;
    }

    _FILETIME server;
    app::TimeValToFileTime(server, {.tv_sec = networkTime});
    // Whole hours only, also in a half-hour zone: saved stamps and the day boundary rely on it.
    const auto zone = std::chrono::duration_cast<std::chrono::hours>(rt::device().utcOffset());
    server = app::FTAddHour(server, static_cast<int>(zone.count()));

    const _FILETIME device = app::FTGetNow();
    app::SetRelTime(server, device);
    rt::log::info("The game clock follows the network time: {} at UTC{:+}, where the device said {}", describe(server),
                  zone.count(), describe(device));
}
