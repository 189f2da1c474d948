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
    const std::time_t seconds = rt::device().networkTime().value_or(std::chrono::seconds::zero()).count();
    rt::log::info("tmit = {}", seconds);
    return seconds;
}

std::string describe(_FILETIME time) {
    return app::FTDateTimeToStr(time, true);
}

} // namespace

void VXUtil::ntpdate() {
    rt::log::info("ntpdate--------");
    app::RelTime.reset();
    const std::time_t networkTime = fetchNetworkTime();
    if (networkTime == 0)
        return;

    _FILETIME server;
    app::TimeValToFileTime(server, {.tv_sec = networkTime});
    rt::log::info("1 ftServer = {}", describe(server));
    // Whole hours only, also in a half-hour zone: saved stamps and the day boundary rely on it.
    const auto zone = std::chrono::duration_cast<std::chrono::hours>(rt::device().utcOffset());
    server = app::FTAddHour(server, static_cast<int>(zone.count()));
    rt::log::info("2 ftServer = {}", describe(server));

    const _FILETIME device = app::FTGetNow();
    rt::log::info("1 TIME SYNC ftCliend {}  ftSever {}", describe(device), describe(server));
    app::SetRelTime(server, device);
    rt::log::info("2 TIME SYNC ftCliend {}  ftSever {}", describe(app::FTGetNow()), describe(server));
}
