/*
 * Performs one blocking GET through libcurl on the calling thread. httpGet configures a fresh
 * handle from the request; while it runs, curl hands body data to receive and progress to watch,
 * both of which get the request as their context. The result tells an HTTP error status apart from
 * other failures.
 */
#include "runtime/device/Http.h"

#include <curl/curl.h>
#include <memory>

namespace rt {
namespace {

constexpr long patienceSeconds = 30;
constexpr long mostRedirects = 5;
// A file is held in memory until it is whole.
constexpr curl_off_t largestFile = curl_off_t{512} << 20;

std::size_t receive(char* data, std::size_t, std::size_t count, void* request) {
    if (const auto& onData = static_cast<const HttpRequest*>(request)->onData)
        onData(bytesOf({data, count}));
    // Curl takes any other number as a write error, so data without a callback is dropped but
    // still counted.
    return count;
}

// A result other than 0 ends the transfer.
int watch(void* request, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    const auto& onProgress = static_cast<const HttpRequest*>(request)->onProgress;
    // The received bytes are checked too, because a server may announce no total. The limit comes
    // first, so onProgress never sees a larger number.
    return total > largestFile || received > largestFile || (onProgress && !onProgress(total, received));
}

void configure(CURL* curl, const HttpRequest& request) {
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
#if CURL_AT_LEAST_VERSION(7, 85, 0)
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    if (!request.credential.empty())
        curl_easy_setopt(curl, CURLOPT_USERPWD, request.credential.c_str());
    // The function is variadic and reads a long here, so the bool has to be widened.
    curl_easy_setopt(curl, CURLOPT_NOBODY, static_cast<long>(request.headersOnly));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, mostRedirects);
    // A status of 400 or more becomes an error code instead of delivering the error page as the
    // file.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // Keeps curl from using signals for timeouts, which does not go with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, patienceSeconds);
    // There is no limit on the whole time: a transfer fails only after 30 seconds below 1 byte per
    // second, so a slow one may finish.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, patienceSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, watch);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &request);
    // Progress calls are off by default; without this line neither the size limit nor a cancel
    // would take effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

} // namespace

HttpResult httpGet(const HttpRequest& request) {
    // A static is initialised once, even when several workers arrive together.
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return {};
    configure(curl.get(), request);
    const CURLcode code = curl_easy_perform(curl.get());
    if (code != CURLE_OK)
        return {code == CURLE_HTTP_RETURNED_ERROR ? HttpResult::Outcome::Refused : HttpResult::Outcome::Failed};
    curl_off_t size = -1;
    curl_easy_getinfo(curl.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    return {HttpResult::Outcome::Done, size};
}

} // namespace rt
