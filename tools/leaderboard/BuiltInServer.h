#pragma once

#include "Game/data/links/LeaderboardLink.h"
#include "tools/leaderboard/Server.h"

namespace leaderboard {

// The server of a game that has no endpoint set. It starts at the first request, on a free loopback port with a key
// made up for this run, and keeps its database in the data folder. Make it after the game's launch.
class BuiltInServer {
public:
    static constexpr std::string_view databaseName = "leaderboard.db";
    // Where a damaged one is kept when it is made anew.
    static constexpr std::string_view damagedDatabaseName = "leaderboard.damaged.db";

    BuiltInServer();
    explicit BuiltInServer(std::string folder);
    BuiltInServer(const BuiltInServer&) = delete;
    BuiltInServer& operator=(const BuiltInServer&) = delete;
    ~BuiltInServer();

private:
    // Without an endpoint when the server cannot start; the next request tries again.
    LeaderboardService service();

    std::string m_folder;
    std::unique_ptr<Server> m_server;
    LeaderboardService m_service;
};

} // namespace leaderboard
