#include "tools/leaderboard/Scores.h"

#include <sqlite3.h>

namespace leaderboard {
namespace {

constexpr int busyMilliseconds = 2000;

// Entries of a user id that no secret has claimed stay open to any writer, as all were in the first version.
constexpr const char* owners = R"(
    CREATE TABLE owners (
        user TEXT PRIMARY KEY,
        secret TEXT NOT NULL);
    PRAGMA user_version = 2;)";
constexpr int ownersVersion = 2;

// SQLite's integers are signed. Flipping the top bit keeps the order of scores, and undoes itself.
constexpr std::uint64_t topBit = std::uint64_t{1} << 63;

[[noreturn]] void fail(sqlite3* database) {
    const std::string message = std::string("the leaderboard's database: ") + sqlite3_errmsg(database);
    if (const int code = sqlite3_errcode(database); code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
        throw DamagedDatabase(message);
    throw std::runtime_error(message);
}

void execute(sqlite3* database, const char* sql) {
    if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(database);
}

class Query {
public:
    template <typename... Values>
    Query(sqlite3* database, const char* sql, const Values&... values) : m_database(database) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK)
            fail(database);
        m_statement.reset(statement);
        [[maybe_unused]] int place = 0;
        (bind(++place, values), ...);
    }

    bool nextRow() {
        const int result = sqlite3_step(m_statement.get());
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            fail(m_database);
        return result == SQLITE_ROW;
    }
    int number(int column) const { return sqlite3_column_int(m_statement.get(), column); }
    std::string text(int column) const {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement.get(), column));
        return bytes ? std::string(bytes, sqlite3_column_bytes(m_statement.get(), column)) : "";
    }
    // Of a row that starts with user, score and extra.
    Entry entry(int rank) const {
        return {text(0), static_cast<std::uint64_t>(sqlite3_column_int64(m_statement.get(), 1)) ^ topBit, text(2),
                rank};
    }

private:
    void bind(int place, int number) { sqlite3_bind_int(m_statement.get(), place, number); }
    void bind(int place, std::uint64_t score) {
        sqlite3_bind_int64(m_statement.get(), place, static_cast<sqlite3_int64>(score ^ topBit));
    }
    void bind(int place, const std::string& text) {
        sqlite3_bind_text(m_statement.get(), place, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }

    sqlite3* m_database;
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> m_statement{nullptr, sqlite3_finalize};
};

void checkSoundness(sqlite3* database) {
    if (Query(database, "SELECT 1 FROM pragma_integrity_check WHERE integrity_check <> 'ok'").nextRow())
        throw DamagedDatabase("the leaderboard's database is damaged");
}

int versionOf(sqlite3* database) {
    Query version(database, "PRAGMA user_version");
    return version.nextRow() ? version.number(0) : 0;
}

} // namespace

Scores::Scores(const std::string& file, const std::function<void(Scores&)>& populate) {
    sqlite3* database = nullptr;
    const int opened = sqlite3_open(file.c_str(), &database);
    m_database = {database, sqlite3_close};
    if (opened != SQLITE_OK)
        fail(database);
    sqlite3_busy_timeout(database, busyMilliseconds);
    execute(database, "BEGIN IMMEDIATE");
    checkSoundness(database);
    const int version = versionOf(database);
    if (version == 0) {
        execute(database, firstSchema);
        populate(*this);
    }
    if (version < ownersVersion)
        execute(database, owners);
    execute(database, "COMMIT");
}

void Scores::submit(int board, const Entry& entry) {
    // Sending the same score again keeps its place among its equals.
    Query(m_database.get(), R"(
        REPLACE INTO entries (arrival, board, user, score, extra)
        VALUES ((SELECT arrival FROM entries WHERE board = ?1 AND user = ?2 AND score = ?3), ?1, ?2, ?3, ?4))",
          board, entry.userId, entry.score, entry.extra)
        .nextRow();
}

void Scores::remove(int board, const std::string& userId) {
    Query(m_database.get(), "DELETE FROM entries WHERE board = ? AND user = ?", board, userId).nextRow();
}

std::optional<std::string> Scores::ownerOf(const std::string& userId) {
    Query owner(m_database.get(), "SELECT secret FROM owners WHERE user = ?", userId);
    return owner.nextRow() ? std::optional(owner.text(0)) : std::nullopt;
}

void Scores::claim(const std::string& userId, const std::string& secretHash) {
    Query(m_database.get(), "INSERT INTO owners (user, secret) VALUES (?, ?)", userId, secretHash).nextRow();
}

std::optional<Entry> Scores::find(int board, const std::string& userId) {
    constexpr int rankColumn = 3;
    Query found(m_database.get(), R"(
        SELECT user, score, extra,
            1 + (SELECT count(*) FROM entries WHERE board = me.board AND score > me.score)
              + (SELECT count(*) FROM entries WHERE board = me.board AND score = me.score AND arrival < me.arrival)
        FROM entries AS me WHERE board = ? AND user = ?)",
                board, userId);
    return found.nextRow() ? std::optional(found.entry(found.number(rankColumn))) : std::nullopt;
}

std::vector<Entry> Scores::fromRank(int board, int rank, int count) {
    Query rows(m_database.get(),
               "SELECT user, score, extra FROM entries WHERE board = ? ORDER BY score DESC, arrival LIMIT ? OFFSET ?",
               board, count, rank - 1);
    std::vector<Entry> entries;
    while (rows.nextRow())
        entries.push_back(rows.entry(rank++));
    return entries;
}

} // namespace leaderboard
