/*
 * Runs one blocking curl transfer per call of perform, with a fresh handle each time. Transfers
 * hold a shared lock while they run; at exit endTransfers raises a flag that makes them abort,
 * then takes the lock alone to wait for them. Errors of curl and statuses outside 2xx both come
 * back as a text in Reply::failure.
 */
#include "Game/services/leaderboard/Http.h"

#include "runtime/Immortal.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <shared_mutex>

namespace http {
namespace {

constexpr long timeLimitSeconds = 30;
constexpr std::size_t maxReplyBytes = 1 << 20;
constexpr std::string_view loopback = "http://127.0.0.1:";

std::atomic<bool> exiting = false;

// Every transfer holds it shared.
std::shared_mutex& transfers() {
    static rt::Immortal<std::shared_mutex> mutex;
    return *mutex;
}

void endTransfers() {
    // Raised before the lock is asked for: running transfers see it in their progress callback and
    // end early, and later ones see it once they hold the lock.
    exiting = true;
    const std::unique_lock allEnded(transfers());
}

std::size_t receive(char* block, std::size_t size, std::size_t count, void* target) {
    std::string& body = *static_cast<std::string*>(target);
    body.append(block, size * count);
    // Any count but the one handed in makes curl end the transfer with a write error, so a reply
    // over 1048576 bytes fails.
    return body.size() <= maxReplyBytes ? size * count : 0;
}

int abortWhenExiting(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return exiting;
}

void setLimits(CURL* handle, const Request& request) {
    // Keeps curl from using signals for its timeouts, which does not work with several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, timeLimitSeconds);
    // Without this curl never calls the progress function, and exiting would wait out the time
    // limit.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, abortWhenExiting);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // An endpoint without a scheme must not send the key in the clear, nor one with another scheme anywhere.
    curl_easy_setopt(handle, CURLOPT_DEFAULT_PROTOCOL, "https");
#if CURL_AT_LEAST_VERSION(7, 85, 0)
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    // escape leaves dots alone, so curl would otherwise fold an id of ".." into the path and reach
    // another address.
    curl_easy_setopt(handle, CURLOPT_PATH_AS_IS, 1L);
    if (!request.caFile.empty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, request.caFile.c_str());
    // An empty proxy also overrides one set in the environment, which could not reach this
    // machine's loopback.
    if (request.url.starts_with(loopback))
        curl_easy_setopt(handle, CURLOPT_PROXY, "");
}

using Headers = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

Headers headersOf(const Request& request) {
    Headers headers(curl_slist_append(nullptr, "Content-Type: application/json"), curl_slist_free_all);
    // Appending to a list that exists keeps its head, so the owner stays valid and the result can
    // be ignored. curl copies the text.
    if (headers && !request.secret.empty())
        curl_slist_append(headers.get(), fmt::format("{}: {}", secretHeader, request.secret).c_str());
    return headers;
}

// Any status but 2xx is a failure, whatever the body says.
std::string failureOf(CURLcode result, CURL* handle) {
    if (result != CURLE_OK)
        return curl_easy_strerror(result);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // Redirects are not followed, so 302 is a failure as well. 204 / 100 gives 2 and passes; 404
    // gives 4.
    if (status / 100 == 2)
        return {};
    return fmt::format("{} ({})", curl_easy_strerror(CURLE_HTTP_RETURNED_ERROR), status);
}

std::string transfer(const Request& request, std::string& body) {
    const std::shared_lock running(transfers());
    if (exiting)
        return curl_easy_strerror(CURLE_ABORTED_BY_CALLBACK);
    // Declared before the handle, so it is freed after it: curl reads the list during the transfer
    // and does not copy it.
    const Headers headers = headersOf(request);
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> owner(curl_easy_init(), curl_easy_cleanup);
    CURL* handle = owner.get();
    if (!handle)
        return curl_easy_strerror(CURLE_FAILED_INIT);

    setLimits(handle, request);
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    if (request.method == Method::Post) {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        // curl keeps just the pointer, so the request must live until the transfer ends.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.c_str());
    } else if (request.method == Method::Delete) {
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "DELETE");
    }
    return failureOf(curl_easy_perform(handle), handle);
}

} // namespace

void initialise() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Registered after the TLS library's own clean-up, so it runs before that.
    std::atexit(endTransfers);
}

Reply perform(const Request& request) {
    Reply reply;
    reply.failure = transfer(request, reply.body);
    return reply;
}

std::string escape(std::string_view text) {
    // curl takes a length of 0 as "measure it yourself", and a view need not end in a zero byte.
    if (text.empty())
        return {};
    const std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
    return escaped ? escaped.get() : "";
}

} // namespace http
