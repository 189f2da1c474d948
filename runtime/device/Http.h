#pragma once

#include "runtime/Bytes.h"

#include <functional>
#include <string>

namespace rt {

struct HttpRequest {
    std::string url;
    std::string credential; // "name:password", if the server wants one
    bool headersOnly = false;
    std::function<void(ByteView)> onData;
    // Answers whether to go on. The total is 0 while unknown.
    std::function<bool(std::int64_t total, std::int64_t received)> onProgress;
};

struct HttpResult {
    enum class Outcome { Done, Refused, Failed };

    Outcome outcome = Outcome::Failed;
    std::int64_t announcedSize = -1;
};

// Blocks, so it is for workers. HTTP and HTTPS only, with certificates checked, and at most 512 MiB.
HttpResult httpGet(const HttpRequest& request);

} // namespace rt
