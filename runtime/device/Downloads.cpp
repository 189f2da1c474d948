/*
 * Runs each download on a thread of its own, which gathers the body in memory and posts the rest
 * to the frame queue. Listener calls and the write to storage happen in those posted tasks, which
 * do nothing once the transfer is over. A transfer ends in finish, or in cancel when its owner is
 * destroyed, and both join the thread. Ended transfers stay listed until the next start.
 */
#include "runtime/device/Downloads.h"

#include "runtime/FrameQueue.h"
#include "runtime/Services.h"
#include "runtime/device/Http.h"
#include "runtime/storage/Storage.h"

#include <atomic>
#include <thread>

namespace rt {

namespace {

using Outcome = HttpResult::Outcome;

template <typename Callback, typename... Args>
void callIfSet(const Callback& callback, Args... args) {
    if (callback)
        callback(args...);
}

} // namespace

class Downloads::Transfer : public std::enable_shared_from_this<Transfer> {
public:
    Transfer(std::string_view url, std::string_view path, DownloadListener listener)
        : m_url(url), m_path(path), m_listener(std::move(listener)) {}

    bool isOver() const { return m_over; }

    void start() {
        m_thread = std::thread([this] { post([this, result = fetch()] { finish(result); }); });
    }

    void cancel() {
        // The flag must go up before the join: the progress callback then answers false and ends
        // the request, where the join would otherwise wait for the whole file.
        m_over = true;
        m_thread.join();
    }

private:
    Outcome fetch() {
        HttpRequest request{.url = m_url};
        request.onData = [this](ByteView data) { m_body.insert(m_body.end(), data.begin(), data.end()); };
        request.onProgress = [this](std::int64_t total, std::int64_t received) {
            // A total of 0 means unknown, which gives no share to report. The casts fit, since
            // httpGet stops above 512 MiB before it asks this callback.
            if (total > 0)
                report(static_cast<int>(total), static_cast<int>(received));
            return !m_over;
        };
        return httpGet(request).outcome;
    }

    void report(int total, int received) {
        // Only changes are posted, as curl calls far more often than the numbers move. With 250 of
        // 1000 bytes received, the share is 0.25.
        if (std::exchange(m_toldSize, total) != total)
            post([this, total] { callIfSet(m_listener.onSize, total); });
        if (std::exchange(m_toldReceived, received) != received)
            post([this, share = static_cast<float>(received) / total] { callIfSet(m_listener.onProgress, share); });
    }

    void post(std::function<void()> task) {
        // The task holds the transfer, so it outlives its removal from the list. The flag is read
        // when the task runs, which silences tasks queued before a cancel.
        frameQueue().post([self = shared_from_this(), task = std::move(task)] {
            if (!self->m_over)
                task();
        });
    }

    void finish(Outcome result) {
        // Posting this task was the worker's last act, so the wait is short, and afterwards the
        // body belongs to this thread alone.
        m_thread.join();
        // Set before the listener is called: if that destroys the owner, its destructor must not
        // join a second time.
        m_over = true;
        if (result != Outcome::Done)
            callIfSet(m_listener.onError, result == Outcome::Refused ? DownloadError::Refused : DownloadError::Network);
        else if (!storage().write(m_path, std::move(m_body)))
            callIfSet(m_listener.onError, DownloadError::CannotSave);
        else
            callIfSet(m_listener.onSuccess);
    }

    std::string m_url;
    std::string m_path;
    DownloadListener m_listener;
    Bytes m_body;
    int m_toldSize = 0;
    int m_toldReceived = 0;
    std::atomic<bool> m_over = false;
    std::thread m_thread;
};

Downloads::~Downloads() {
    for (const auto& transfer : m_transfers) {
        if (!transfer->isOver())
            transfer->cancel();
    }
}

void Downloads::start(std::string_view url, std::string_view path, DownloadListener listener) {
    // Storage is written by relative path, so a full path loses the folder in front.
    if (const std::string folder = storage().writablePath(); path.starts_with(folder))
        path.remove_prefix(folder.size());
    std::erase_if(m_transfers, [](const auto& transfer) { return transfer->isOver(); });
    m_transfers.emplace_back(std::make_shared<Transfer>(url, path, std::move(listener)))->start();
}

} // namespace rt
