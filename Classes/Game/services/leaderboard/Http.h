#pragma once

#include <string>
#include <string_view>

// Blocking transfers of JSON, for workers.
namespace http {

enum class Method { Get, Post, Delete };

// Carries the player's secret, which the server binds to the user id that it first writes.
constexpr std::string_view secretHeader = "X-Player-Secret";

struct Request {
    Method method = Method::Get;
    std::string url;
    std::string body{};
    // The certificates to trust; empty for the system's.
    std::string caFile{};
    // Sent in the secret's header unless empty.
    std::string secret{};
};

struct Reply {
    std::string body;
    // Empty when a reply with a status of 2xx has arrived. It never quotes the URL, which holds the application key.
    std::string failure;
};

// Once, on the frame thread, before any transfer. From then on the end of the process cuts transfers short and waits
// for them, so that none runs while its libraries are torn down.
void initialise();
Reply perform(const Request& request);
// As one piece of a path or a query.
std::string escape(std::string_view text);

} // namespace http
