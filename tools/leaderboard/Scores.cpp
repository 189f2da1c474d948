/*
 * Keeps the entries in SQLite while their order lives in a Ranks that the writing connection
 * shares with its readers. The writer's constructor brings the file to the current version and
 * loads the ranks from it. From then on a change to a row queues a Move, which reaches the ranks
 * only once that row is committed. Lookups combine both: the rank or the starting place comes from
 * memory, the rest from the rows.
 */
#include "tools/leaderboard/Scores.h"

#include <fmt/format.h>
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
// Must equal the user_version that the script above sets, since the constructor compares files
// with it.
constexpr int ownersVersion = 2;

// SQLite's integers are signed. Flipping the top bit keeps the order of scores, and undoes itself.
constexpr std::uint64_t topBit = std::uint64_t{1} << 63;

// To be called right after the failed call, as the connection remembers only its latest error.
// Damage gets a type of its own, so that a caller can tell it from a passing failure.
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

sqlite3_stmt* prepare(sqlite3* database, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK)
        fail(database);
    return statement;
}

// One run of a statement, from binding to its last row. An empty m_owned marks a statement
// borrowed from the connection's prepared ones; two live queries must not borrow the same text, or
// they would step and rebind one statement between them.
class Query {
public:
    // Prepared for this query alone.
    template <typename... Values>
    Query(sqlite3* database, const char* sql, const Values&... values)
        : m_database(database), m_owned(prepare(database, sql), sqlite3_finalize), m_statement(m_owned.get()) {
        bindAll(values...);
    }
    // Prepared once for the connection, and made ready for its next use when the query ends.
    template <typename... Values>
    Query(sqlite3* database, PreparedStatements& prepared, const char* sql, const Values&... values)
        : m_database(database), m_statement(preparedOnce(prepared, sql)) {
        bindAll(values...);
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    ~Query() {
        if (!m_owned) {
            // A statement left in the middle of its rows would keep its read transaction open, and
            // could not be bound again.
            sqlite3_reset(m_statement);
            sqlite3_clear_bindings(m_statement);
        }
    }

    std::int64_t big(int column) const { return sqlite3_column_int64(m_statement, column); }
    std::uint64_t score(int column) const { return static_cast<std::uint64_t>(big(column)) ^ topBit; }

    // Statements without rows run through this too: nothing happens in the database until the
    // first step.
    bool nextRow() {
        const int result = sqlite3_step(m_statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            fail(m_database);
        return result == SQLITE_ROW;
    }
    int number(int column) const { return sqlite3_column_int(m_statement, column); }
    std::string text(int column) const {
        // A NULL column gives a null pointer, hence the empty string. The length is asked for
        // after the text, as it is that of the converted text.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return bytes ? std::string(bytes, sqlite3_column_bytes(m_statement, column)) : "";
    }
    // Of a row that starts with user, score and extra.
    Entry entry(int rank) const { return {text(0), score(1), text(2), rank}; }

private:
    sqlite3_stmt* preparedOnce(PreparedStatements& prepared, const char* sql) {
        // The map's keys only view the text, so sql must outlive the connection's statements, as
        // literals do. If preparing throws, the empty slot stays and the next use tries again.
        auto& statement = prepared.try_emplace(sql, nullptr, sqlite3_finalize).first->second;
        if (!statement)
            statement.reset(prepare(m_database, sql));
        return statement.get();
    }
    template <typename... Values>
    void bindAll(const Values&... values) {
        // SQLite counts parameters from 1, and the comma fold binds from left to right. Without
        // values the fold is empty and the counter unused.
        [[maybe_unused]] int place = 0;
        (bind(++place, values), ...);
    }
    void bind(int place, int number) { sqlite3_bind_int(m_statement, place, number); }
    void bind(int place, std::int64_t number) { sqlite3_bind_int64(m_statement, place, number); }
    // The argument's type alone picks this overload, so an unsigned 64-bit value is taken for a
    // score. Score 0 is stored as -2^63 and score 2^63 as 0, so the signed order in the index
    // matches the unsigned one.
    void bind(int place, std::uint64_t score) {
        sqlite3_bind_int64(m_statement, place, static_cast<sqlite3_int64>(score ^ topBit));
    }
    void bind(int place, const std::string& text) {
        sqlite3_bind_text(m_statement, place, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }

    sqlite3* m_database;
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> m_owned{nullptr, sqlite3_finalize};
    sqlite3_stmt* m_statement;
};

void checkSoundness(sqlite3* database) {
    // A sound file yields the single row 'ok', which the condition drops; one remaining row is
    // enough to reject it.
    if (Query(database, "SELECT 1 FROM pragma_integrity_check WHERE integrity_check <> 'ok'").nextRow())
        throw DamagedDatabase("the leaderboard's database is damaged");
}

int versionOf(sqlite3* database) {
    Query version(database, "PRAGMA user_version");
    return version.nextRow() ? version.number(0) : 0;
}

sqlite3* open(const std::string& file, int flags, std::shared_ptr<sqlite3>& holder) {
    sqlite3* database = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &database, flags, nullptr);
    // Held before the result is checked: a failed open usually still leaves a handle, which
    // carries the error message and has to be closed.
    holder = {database, sqlite3_close};
    if (opened != SQLITE_OK)
        fail(database);
    sqlite3_busy_timeout(database, busyMilliseconds);
    return database;
}

} // namespace

Scores::Scores(const std::string& file, const std::function<void(Scores&)>& populate)
    : m_ranks(std::make_shared<Ranks>()) {
    sqlite3* database = open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, m_database);
    // Before anything is written to it, even its journal's kind.
    if (const int version = versionOf(database); version > ownersVersion)
        throw std::runtime_error(fmt::format("the leaderboard's database is of version {}, newer than this server's "
                                             "{}: open it with the tarn-leaderboard that wrote it",
                                             version, ownersVersion));
    // Readers beside the writer, and a write is on the disk once its commit returns.
    execute(database, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
    // Everything up to the COMMIT is one transaction, so an exception from the check or from
    // populate closes the connection and leaves the tables as they were.
    begin();
    checkSoundness(database);
    // Read again under the write lock, since another connection may have changed the file after
    // the first reading.
    const int version = versionOf(database);
    if (version == 0) {
        execute(database, firstSchema);
        populate(*this);
    }
    // Still the version from before firstSchema ran, so new files (0) and those of version 1 both
    // get the owners table.
    if (version < ownersVersion)
        execute(database, owners);
    execute(database, "COMMIT");
    // What populate submitted has queued moves, but loadRanks reads those same entries from the
    // table.
    m_moves.clear();
    loadRanks();
}

Scores::Scores(const std::string& file, const Scores& writer) : m_ranks(writer.m_ranks) {
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database. The ranks
    // are already loaded by the writer.
    execute(open(file, SQLITE_OPEN_READWRITE, m_database), "PRAGMA query_only = 1");
}

void Scores::loadRanks() {
    Query rows(m_database.get(), "SELECT board, score, arrival FROM entries");
    while (rows.nextRow())
        m_ranks->add(rows.number(0), {rows.score(1), rows.big(2)});
}

void Scores::moved(Move move) {
    m_moves.push_back(move);
    // Autocommit is on when no transaction is open; then the row is already committed and the
    // ranks may follow at once.
    if (sqlite3_get_autocommit(m_database.get()))
        applyMoves();
}

void Scores::applyMoves() {
    // In the order they were made: a user moved from A to B and then to C leaves only C.
    for (const Move& move : m_moves) {
        if (move.from)
            m_ranks->remove(move.board, *move.from);
        if (move.to)
            m_ranks->add(move.board, *move.to);
    }
    m_moves.clear();
    m_marked = 0;
}

void Scores::begin() {
    // IMMEDIATE takes the write lock here, waiting up to busyMilliseconds, so that a later write
    // in the transaction need not compete for it.
    Query(m_database.get(), m_statements, "BEGIN IMMEDIATE").nextRow();
}

void Scores::commit() {
    // Throws when the commit fails, which leaves the ranks untouched and the moves queued until
    // abandon drops them.
    Query(m_database.get(), m_statements, "COMMIT").nextRow();
    applyMoves();
}

void Scores::abandon() {
    // Some errors make SQLite roll back by itself, and then there is no transaction left to end.
    if (!sqlite3_get_autocommit(m_database.get()))
        sqlite3_exec(m_database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    m_moves.clear();
    m_marked = 0;
}

void Scores::mark() {
    Query(m_database.get(), m_statements, "SAVEPOINT request").nextRow();
    m_marked = m_moves.size();
}

void Scores::keep() {
    Query(m_database.get(), m_statements, "RELEASE request").nextRow();
}

void Scores::undo() {
    // ROLLBACK TO undoes the writes but leaves the savepoint standing, so it is released as well.
    // The moves are cut back alike: with 3 at the mark and 5 now, the last 2 go.
    execute(m_database.get(), "ROLLBACK TO request; RELEASE request");
    m_moves.resize(m_marked);
}

void Scores::submit(int board, const Entry& entry) {
    Query old(m_database.get(), m_statements, "SELECT score, arrival FROM entries WHERE board = ? AND user = ?", board,
              entry.userId);
    std::optional<Standing> from;
    if (old.nextRow())
        from = Standing{old.score(0), old.big(1)};
    // Sending the same score again keeps its place among its equals.
    Query(m_database.get(), m_statements, R"(
        REPLACE INTO entries (arrival, board, user, score, extra)
        VALUES ((SELECT arrival FROM entries WHERE board = ?1 AND user = ?2 AND score = ?3), ?1, ?2, ?3, ?4))",
          board, entry.userId, entry.score, entry.extra)
        .nextRow();
    moved({board, from, Standing{entry.score, sqlite3_last_insert_rowid(m_database.get())}});
}

void Scores::remove(int board, const std::string& userId) {
    Query old(m_database.get(), m_statements,
              "DELETE FROM entries WHERE board = ? AND user = ? RETURNING score, arrival", board, userId);
    if (old.nextRow()) {
        const Standing from{old.score(0), old.big(1)};
        // Stepping to the end completes the DELETE, so that outside a transaction it is committed
        // before moved touches the ranks.
        while (old.nextRow()) {
        }
        moved({board, from, std::nullopt});
    }
}

std::optional<std::string> Scores::ownerOf(const std::string& userId) {
    Query owner(m_database.get(), m_statements, "SELECT secret FROM owners WHERE user = ?", userId);
    return owner.nextRow() ? std::optional(owner.text(0)) : std::nullopt;
}

void Scores::claim(const std::string& userId, const std::string& secretHash) {
    // A plain INSERT on the primary key: claiming an id that already has an owner throws and
    // leaves that owner in place.
    Query(m_database.get(), m_statements, "INSERT INTO owners (user, secret) VALUES (?, ?)", userId, secretHash)
        .nextRow();
}

std::optional<Entry> Scores::find(int board, const std::string& userId) {
    Query found(m_database.get(), m_statements,
                "SELECT user, score, extra, arrival FROM entries WHERE board = ? AND user = ?", board, userId);
    if (!found.nextRow())
        return std::nullopt;
    constexpr int arrivalColumn = 3;
    return found.entry(m_ranks->rankOf(board, {found.score(1), found.big(arrivalColumn)}));
}

std::vector<Entry> Scores::fromRank(int board, int rank, int count) {
    const std::optional<Standing> first = m_ranks->at(board, rank);
    std::vector<Entry> entries;
    // Checked here because SQLite takes a negative LIMIT as no limit at all.
    if (!first || count <= 0)
        return entries;
    // Down the index from the first one's place.
    Query rows(m_database.get(), m_statements, R"(
        SELECT user, score, extra FROM entries
        WHERE board = ?1 AND score <= ?2 AND NOT (score = ?2 AND arrival < ?3)
        ORDER BY score DESC, arrival LIMIT ?4)",
               board, first->score, first->arrival, count);
    while (rows.nextRow())
        entries.push_back(rows.entry(rank++));
    return entries;
}

} // namespace leaderboard
