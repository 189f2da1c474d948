#include "runtime/device/Downloads.h"

#include "runtime/FrameQueue.h"
#include "runtime/Services.h"
#include "runtime/storage/Storage.h"

#include <curl/curl.h>

#include <atomic>
#include <thread>

namespace rt {

namespace {

constexpr long patienceSeconds = 30;
constexpr long mostRedirects = 5;
// A file is held in memory until it is whole.
constexpr curl_off_t largestFile = curl_off_t{512} << 20;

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
        m_over = true;
        m_thread.join();
    }

private:
    CURLcode fetch() {
        const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
        if (!handle)
            return CURLE_FAILED_INIT;
        CURL* curl = handle.get();
        curl_easy_setopt(curl, CURLOPT_URL, m_url.c_str());
#if CURL_AT_LEAST_VERSION(7, 85, 0)
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#else
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, mostRedirects);
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, patienceSeconds);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, patienceSeconds);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, watch);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        return curl_easy_perform(curl);
    }

    static std::size_t receive(char* data, std::size_t, std::size_t count, void* transfer) {
        Bytes& body = static_cast<Transfer*>(transfer)->m_body;
        body.insert(body.end(), data, data + count);
        return count;
    }

    // A result other than 0 ends the transfer.
    static int watch(void* self, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        if (transfer.m_over || total > largestFile || received > largestFile)
            return 1;
        if (total > 0)
            transfer.report(static_cast<int>(total), static_cast<int>(received));
        return 0;
    }

    void report(int total, int received) {
        if (std::exchange(m_toldSize, total) != total)
            post([this, total] { callIfSet(m_listener.onSize, total); });
        if (std::exchange(m_toldReceived, received) != received)
            post([this, share = static_cast<float>(received) / total] { callIfSet(m_listener.onProgress, share); });
    }

    void post(std::function<void()> task) {
        frameQueue().post([self = shared_from_this(), task = std::move(task)] {
            if (!self->m_over)
                task();
        });
    }

    void finish(CURLcode result) {
        m_thread.join();
        m_over = true;
        if (result != CURLE_OK)
            callIfSet(m_listener.onError,
                      result == CURLE_HTTP_RETURNED_ERROR ? DownloadError::Refused : DownloadError::Network);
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
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (const std::string folder = storage().writablePath(); path.starts_with(folder))
        path.remove_prefix(folder.size());
    std::erase_if(m_transfers, [](const auto& transfer) { return transfer->isOver(); });
    m_transfers.emplace_back(std::make_shared<Transfer>(url, path, std::move(listener)))->start();
}

} // namespace rt
