/*
 * Reports connection and time, and routes the results of downloads back by id. downloadFile stores
 * the caller's callbacks, then gives the device functions bound to the new id; these look the id
 * up and call what was stored. The host's native calls enter through the same notify functions, so
 * both routes meet in one table that is guarded by a mutex.
 */
#include "engine/platform/VX.h"

#include "runtime/Immortal.h"
#include "runtime/MemberOf.h"
#include "runtime/Services.h"

#include <mutex>

namespace VX {

namespace {

// Every download's callbacks by its id. They are kept after it has ended.
class DownloadCallbacks {
public:
    int add(rt::DownloadListener callbacks) {
        // Covers the counter and the map together, so two threads cannot draw the same id.
        const std::scoped_lock lock(m_mutex);
        m_callbacks.emplace(m_nextDownloadID, std::move(callbacks));
        return m_nextDownloadID++;
    }

    // The callback runs outside the lock, since it may start the next download.
    template <typename Callback, typename... Args>
    void call(int id, rt::MemberOf<rt::DownloadListener, Callback> which, Args... args) {
        std::unique_lock lock(m_mutex);
        const auto entry = m_callbacks.find(id);
        // Copied under the lock, because another thread may change the map as soon as it is
        // released. An unknown id yields an empty callback, and nothing is called.
        const Callback callback = entry == m_callbacks.end() ? nullptr : entry->second.*which;
        lock.unlock();
        if (callback)
            callback(args...);
    }

private:
    std::mutex m_mutex;
    std::map<int, rt::DownloadListener> m_callbacks;
    int m_nextDownloadID = 0;
};

DownloadCallbacks& downloadCallbacks() {
    // A local static is initialised once, even if the first calls come from several threads.
    static rt::Immortal<DownloadCallbacks> callbacks;
    return *callbacks;
}

} // namespace

bool isConnected() {
    return rt::device().isConnected();
}

float getGMTOffset() {
    // Counting hours as a float keeps the fraction: 5 hours 30 minutes give 5.5.
    return std::chrono::duration<float, std::chrono::hours::period>(rt::device().utcOffset()).count();
}

std::int64_t getCurrentNetworkTime() {
    return rt::device().networkTime().value_or(std::chrono::seconds::zero()).count();
}

void downloadFile(std::string_view url, std::string_view path, std::function<void()> onSuccess,
                  std::function<void(DownloadError)> onError, std::function<void(float)> onProgress,
                  std::function<void(int)> onSizeReceived) {
    // The callbacks are stored before the download starts, so that even an immediate answer finds
    // them.
    const int id = downloadCallbacks().add({.onSize = std::move(onSizeReceived),
                                            .onProgress = std::move(onProgress),
                                            .onSuccess = std::move(onSuccess),
                                            .onError = std::move(onError)});
    rt::device().download(url, path,
                          {.onSize = std::bind_front(notifyLengthResolved, id),
                           .onProgress = std::bind_front(notifyProgressUpdate, id),
                           .onSuccess = std::bind_front(notifySuccess, id),
                           .onError = std::bind_front(notifyError, id)});
}

void notifySuccess(int id) {
    downloadCallbacks().call(id, &rt::DownloadListener::onSuccess);
}

void notifyError(int id, DownloadError error) {
    downloadCallbacks().call(id, &rt::DownloadListener::onError, error);
}

void notifyProgressUpdate(int id, float progress) {
    downloadCallbacks().call(id, &rt::DownloadListener::onProgress, progress);
}

void notifyLengthResolved(int id, int length) {
    downloadCallbacks().call(id, &rt::DownloadListener::onSize, length);
}

} // namespace VX
