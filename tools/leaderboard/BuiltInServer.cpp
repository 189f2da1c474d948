#include "tools/leaderboard/BuiltInServer.h"

#include "Game/services/ToastRanking.h"
#include "runtime/Log.h"
#include "runtime/Services.h"
#include "runtime/storage/Storage.h"

#include <fmt/format.h>
#include <random>

namespace leaderboard {

BuiltInServer::BuiltInServer() {
    ToastRanking::Instance()->m_localService = [this] { return service(); };
}

BuiltInServer::~BuiltInServer() {
    ToastRanking::Instance()->m_localService = {};
}

LeaderboardService BuiltInServer::service() {
    if (m_server)
        return m_service;
    std::random_device random;
    const ServerOptions options{.database = rt::storage().writablePath().append(databaseName),
                                .appKey = fmt::format("{:08x}{:08x}", random(), random())};
    try {
        m_server = std::make_unique<Server>(options);
        m_service = {fmt::format("http://{}:{}", options.host, m_server->port()), options.appKey};
    } catch (const std::runtime_error& error) {
        rt::log::error("No leaderboard: {}", error.what());
    }
    return m_service;
}

} // namespace leaderboard
