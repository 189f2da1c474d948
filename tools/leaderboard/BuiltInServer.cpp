/*
 * Gives the game a leaderboard server, started when ToastRanking first asks for one. The
 * constructor hands ToastRanking a callback, service makes the server and remembers its address
 * and key, and the destructor takes the callback back. A damaged database is set aside and a new
 * one begun.
 */
#include "tools/leaderboard/BuiltInServer.h"

#include "Game/services/ToastRanking.h"
#include "runtime/Log.h"
#include "runtime/Services.h"
#include "runtime/storage/Storage.h"
#include "tools/leaderboard/Scores.h"

#include <filesystem>
#include <fmt/format.h>
#include <random>

namespace leaderboard {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<Server> startOnSoundDatabase(const ServerOptions& options) {
    try {
        return std::make_unique<Server>(options);
    } catch (const DamagedDatabase& error) {
        rt::log::warning("{}: starting a new one, and keeping it as {}", error.what(),
                         BuiltInServer::damagedDatabaseName);
    }
    const fs::path damaged = fs::path(options.database).replace_filename(BuiltInServer::damagedDatabaseName);
    // The journal goes with the file that it belongs to: beside a new one, it would be taken for that one's.
    for (const std::string_view journal : {"", "-wal", "-shm"}) {
        // The files need not all exist, so a failed rename is passed over. leaderboard.db-wal
        // becomes leaderboard.damaged.db-wal.
        std::error_code missing;
        fs::rename(options.database + std::string(journal), damaged.string() + std::string(journal), missing);
    }
    return std::make_unique<Server>(options);
}

} // namespace

BuiltInServer::BuiltInServer() : BuiltInServer(rt::storage().writablePath()) {}

BuiltInServer::BuiltInServer(std::string folder) : m_folder(std::move(folder)) {
    // The callback holds this, so the object must stay where it is and the destructor has to clear
    // it.
    ToastRanking::Instance()->m_localService = [this] { return service(); };
}

BuiltInServer::~BuiltInServer() {
    ToastRanking::Instance()->m_localService = {};
}

LeaderboardService BuiltInServer::service() {
    if (m_server)
        return m_service;
    std::random_device random;
    const ServerOptions options{.database = fs::path(m_folder) / databaseName,
                                .appKey = fmt::format("{:08x}{:08x}", random(), random())};
    try {
        // m_server stays empty if the start throws, which is what lets the next call try again.
        m_server = startOnSoundDatabase(options);
        m_service = {fmt::format("http://{}:{}", options.host, m_server->port()), options.appKey};
    } catch (const std::runtime_error& error) {
        rt::log::error("No leaderboard: {}", error.what());
    }
    return m_service;
}

} // namespace leaderboard
