#include "tools/leaderboard/Scores.h"
#include "tests/support/Paths.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

namespace {

constexpr int board = 17;

// What the ranks must be: the higher score first, and of equal scores the one that first arrived with it.
class Model {
public:
    void submit(const std::string& user, std::uint64_t score) {
        const auto old = m_entries.find(user);
        if (old == m_entries.end() || old->second.score != score)
            m_entries[user] = {score, ++m_arrivals};
    }
    void remove(const std::string& user) { m_entries.erase(user); }

    std::vector<std::string> order() const {
        std::vector<std::string> users;
        for (const auto& [user, entry] : m_entries)
            users.push_back(user);
        std::ranges::sort(users, [&](const std::string& one, const std::string& other) {
            const Standing& a = m_entries.at(one);
            const Standing& b = m_entries.at(other);
            return a.score != b.score ? a.score > b.score : a.arrival < b.arrival;
        });
        return users;
    }

private:
    struct Standing {
        std::uint64_t score = 0;
        int arrival = 0;
    };
    std::map<std::string, Standing> m_entries;
    int m_arrivals = 0;
};

void expectRanks(leaderboard::Scores& scores, const Model& model) {
    const std::vector<std::string> order = model.order();
    for (std::size_t place = 0; place < order.size(); ++place) {
        const std::optional<leaderboard::Entry> found = scores.find(board, order[place]);
        ASSERT_TRUE(found.has_value()) << order[place];
        EXPECT_EQ(found->rank, static_cast<int>(place) + 1) << order[place];
    }
    constexpr int page = 7;
    for (int rank = 1; rank <= static_cast<int>(order.size()) + 1; rank += 5) {
        std::vector<std::string> shown;
        for (const leaderboard::Entry& entry : scores.fromRank(board, rank, page)) {
            shown.push_back(entry.userId);
            EXPECT_EQ(entry.rank, rank + static_cast<int>(shown.size()) - 1);
        }
        const auto first = order.begin() + std::min<std::size_t>(rank - 1, order.size());
        EXPECT_EQ(shown, std::vector(first, first + std::min<std::ptrdiff_t>(page, order.end() - first))) << rank;
    }
}

std::uint64_t scoreOf(unsigned step) {
    // Few scores, so that many are equal; and some of them above what SQLite's signed integers hold.
    constexpr std::uint64_t scores[] = {5, 100, 100'000, 1ULL << 63, ~0ULL};
    return scores[step * 7919 % std::size(scores)];
}

// Ranks and pages come from the order kept beside the rows; they must agree with the rows after every kind of change.
TEST(Scores, RanksAndPagesFollowEveryChange) {
    const test::TempDir folder;
    const std::string file = folder.path() / "scores.db";
    Model model;
    {
        leaderboard::Scores scores(file, [](leaderboard::Scores&) {});
        for (unsigned step = 0; step < 300; ++step) {
            const std::string user = fmt::format("u{}", step * 31 % 97);
            if (step % 11 == 0) {
                scores.remove(board, user);
                model.remove(user);
            } else {
                scores.submit(board, {user, scoreOf(step), "x"});
                model.submit(user, scoreOf(step));
            }
        }
        expectRanks(scores, model);

        // A group of writes of which one is taken back.
        scores.begin();
        scores.mark();
        scores.submit(board, {"kept", 100, "x"});
        scores.keep();
        scores.mark();
        scores.submit(board, {"taken back", ~0ULL, "x"});
        scores.remove(board, "u0");
        scores.undo();
        scores.commit();
        model.submit("kept", 100);
        EXPECT_FALSE(scores.find(board, "taken back").has_value());
        expectRanks(scores, model);
        leaderboard::Scores reader(file, scores);
        expectRanks(reader, model);
    }
    // Opened again, from the rows alone.
    leaderboard::Scores again(file, [](leaderboard::Scores&) { FAIL() << "a new file"; });
    expectRanks(again, model);
}

// Statements are kept prepared between requests; one that kept its reading open would show the rows as they were.
TEST(Scores, AReaderSeesEveryCommitWhateverItReadBefore) {
    const test::TempDir folder;
    const std::string file = folder.path() / "scores.db";
    leaderboard::Scores writer(file, [](leaderboard::Scores&) {});
    leaderboard::Scores reader(file, writer);
    for (std::uint64_t score = 1; score <= 3; ++score) {
        writer.begin();
        writer.submit(board, {fmt::format("u{}", score), score, "x"});
        writer.submit(board, {"top", 100 + score, "x"});
        writer.commit();
        // A page left part read, an entry found and one not found.
        ASSERT_EQ(reader.fromRank(board, 1, 1).size(), 1U);
        EXPECT_EQ(reader.fromRank(board, 1, 1).front().score, 100 + score);
        EXPECT_EQ(reader.find(board, "top")->score, 100 + score);
        EXPECT_EQ(reader.find(board, fmt::format("u{}", score))->rank, 2);
        EXPECT_FALSE(reader.find(board, "nobody").has_value());
        EXPECT_EQ(reader.fromRank(board, 2, 10).size(), score);
    }
}

// Before, a file of a later version was opened as this one, or refused as "no such table".
// Before, the server turned a file that another kept with a rollback journal to a write-ahead log before it read the
// version, and so changed what it refused.
TEST(Scores, AFileOfALaterVersionIsRefusedAndKept) {
    const test::TempDir folder;
    const std::string file = folder.path() / "scores.db";
    {
        leaderboard::Scores(file, [](leaderboard::Scores&) {});
    }
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(database, "PRAGMA journal_mode = DELETE; PRAGMA user_version = 3", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(database);
    const auto bytesOf = [&] {
        std::ifstream stream(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    };
    const std::string before = bytesOf();
    try {
        leaderboard::Scores later(file, [](leaderboard::Scores&) { FAIL() << "a new file"; });
        ADD_FAILURE() << "opened";
    } catch (const leaderboard::DamagedDatabase& damaged) {
        ADD_FAILURE() << "taken as damaged: " << damaged.what();
    } catch (const std::runtime_error& refusal) {
        EXPECT_THAT(refusal.what(), testing::HasSubstr("version 3, newer than this server's 2"));
    }
    EXPECT_TRUE(bytesOf() == before);
}

} // namespace
