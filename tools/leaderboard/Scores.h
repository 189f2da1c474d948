#pragma once

#include "tools/leaderboard/Ranks.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace leaderboard {

// The tables that every file begins with, as the first version wrote them; later versions add to them.
inline constexpr const char* firstSchema = R"(
    CREATE TABLE entries (
        arrival INTEGER PRIMARY KEY AUTOINCREMENT,
        board INTEGER NOT NULL,
        user TEXT NOT NULL,
        score INTEGER NOT NULL,
        extra TEXT NOT NULL,
        UNIQUE (board, user));
    CREATE INDEX ranks ON entries (board, score DESC, arrival);
    PRAGMA user_version = 1;)";

struct Entry {
    std::string userId;
    std::uint64_t score = 0;
    std::string extra;
    int rank = 0; // from 1; of equal scores, the earlier one ranks higher
};

// A connection's statements by their text, each prepared once and used again.
using PreparedStatements = std::map<std::string_view, std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>>;

// The file is no database, or no longer a sound one.
struct DamagedDatabase : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The boards, by their factor numbers, in an SQLite file. One thread at a time on each; several may read the same file
// beside one that writes. Throws std::runtime_error when the file cannot be read or written.
class Scores {
public:
    // The one that writes. A new file is filled by `populate`, wholly or not at all.
    Scores(const std::string& file, const std::function<void(Scores&)>& populate);
    // One that reads the file that `writer` opened, and shares its ranks.
    Scores(const std::string& file, const Scores& writer);

    // Replaces the user's entry, whichever score is the higher.
    void submit(int board, const Entry& entry);
    void remove(int board, const std::string& userId);
    std::optional<Entry> find(int board, const std::string& userId);
    // The hash of the secret that owns the user id's entries on every board; nothing while they are open to all.
    std::optional<std::string> ownerOf(const std::string& userId);
    void claim(const std::string& userId, const std::string& secretHash);
    std::vector<Entry> fromRank(int board, int rank, int count);

    // Writes between these two reach the file together, and only when `commit` returns.
    void begin();
    void commit();
    // Within those: `undo` takes back what was written since the last `mark`, `keep` what was not.
    void mark();
    void keep();
    void undo();
    // After a failed commit.
    void abandon();

private:
    struct Move {
        int board = 0;
        std::optional<Standing> from;
        std::optional<Standing> to;
    };

    void loadRanks();
    void moved(Move move);
    void applyMoves();

    std::shared_ptr<sqlite3> m_database;
    // Before the connection closes.
    PreparedStatements m_statements;
    std::shared_ptr<Ranks> m_ranks;
    // What the open transaction will change in the ranks once it is on the disk.
    std::vector<Move> m_moves;
    std::size_t m_marked = 0;
};

} // namespace leaderboard
