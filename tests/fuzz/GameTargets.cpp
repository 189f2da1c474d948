#include "Game/data/GameTables.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/WorldInfo.h"
#include "Game/data/decks/BattleRankingInfo.h"
#include "Game/data/decks/Boards.h"
#include "Game/services/PGLogin.h"
#include "Game/services/ToastRanking.h"
#include "Game/services/leaderboard/Http.h"
#include "Game/services/leaderboard/Results.h"
#include "Game/services/leaderboard/Wire.h"
#include "engine/core/ByteWriter.h"
#include "engine/core/CCipher.h"
#include "engine/core/VXFile.h"
#include "engine/core/VXMath.h"
#include "runtime/Utf8.h"
#include "tests/fuzz/Targets.h"
#include "tests/support/FileBytes.h"
#include "tests/support/IdlePeers.h"
#include "tests/support/Paths.h"
#include "tests/support/TestGraphics.h"
#include "tools/leaderboard/Server.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <unistd.h>

namespace fuzz {
namespace {

// A finding that no sanitizer would see.
[[noreturn]] void fail(std::string_view why) {
    fmt::print(stderr, "{}\n", why);
    std::abort();
}

// The files of a data folder after ten minutes of play. The game loads them all at every start, around the one
// under test.
std::filesystem::path playedFolder() {
    return test::sourceDir() / "tests/fuzz/seeds/played";
}

rt::Bytes readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The game's content and a player's folder, in memory.
struct Game : test::TestGraphics {
    Game() : TestGraphics(test::Content::RealPack) {
        spdlog::set_level(spdlog::level::off);
        tables().loadExcelData();
        for (const auto& file : std::filesystem::directory_iterator(playedFolder()))
            played.emplace(file.path().filename().string(), readFile(file.path()));
    }

    // The folder as it was played, with `name` replaced, and the settings as read from it.
    void lay(std::string_view name, rt::ByteView file) {
        for (const std::string& path : storage.paths())
            storage.remove(path);
        for (const auto& [played, bytes] : played)
            storage.write(pathOf(played), bytes);
        storage.write(pathOf(name), {file.begin(), file.end()});
        rt::services().settings = nullptr;
        m_settings.reset();
        m_settings = std::make_unique<rt::Settings>(storage);
        rt::services().settings = m_settings.get();
    }

    const rt::Bytes& playedFile(std::string_view name) const {
        const auto found = played.find(name);
        if (found == played.end())
            fail("no such file was played");
        return found->second;
    }

    static std::string pathOf(std::string_view name) {
        return name == rt::Settings::fileName ? std::string(name) : std::string(VXFile::downloadFolder).append(name);
    }

    std::map<std::string, rt::Bytes, std::less<>> played;

private:
    std::unique_ptr<rt::Settings> m_settings;
};

Game& game() {
    static const auto instance = std::make_unique<Game>();
    return *instance;
}

// Starts the game as the title does, plays a few frames and saves all that it loaded.
void startAndSave() {
    seedRandomEngine(1);
    UserDataManager& user = userData();
    user.init();
    user.checkOffLine(true);
    for (int frame = 0; frame < 3; ++frame)
        user.proc();
    user.m_worlds->loadOffLineData();
    user.saveChanges();
}

// Adds the CRC and the cipher, so that the plain fields are what the fuzzer changes.
rt::Bytes sealSave(rt::ByteView plain) {
    ByteWriter file;
    file.writeBuff(plain);
    file.writeUint32(VXFile::crc32(plain));
    rt::Bytes stored = file.take();
    CCipher::Encrypt(stored);
    return stored;
}

std::map<std::string, rt::Bytes> saveFiles() {
    std::map<std::string, rt::Bytes> files;
    for (const std::string& path : game().storage.paths())
        if (path.starts_with(VXFile::downloadFolder) && path.find(".damaged") == std::string::npos)
            files.emplace(path, *game().storage.read(path));
    return files;
}

template <const std::string_view& name>
void runSave(rt::ByteView plain) {
    game().lay(name, sealSave(plain));
    startAndSave();
    // What one start saved, the next one loads and saves unchanged.
    const auto saved = saveFiles();
    userData().init();
    userData().saveChanges();
    for (const auto& [path, bytes] : saveFiles())
        if (saved.at(path) != bytes)
            fail(fmt::format("{} changes when loaded again", path));
}

template <const std::string_view& name>
std::vector<rt::Bytes> saveSeeds() {
    constexpr std::size_t crcSize = sizeof(std::uint32_t);
    rt::Bytes plain = game().playedFile(name);
    CCipher::Decrypt(plain);
    plain.resize(plain.size() - std::min(plain.size(), crcSize));
    return {plain};
}

template <const std::string_view& name>
constexpr Target saveTarget{runSave<name>, saveSeeds<name>};

constexpr std::string_view mainFile = "marrowgate2.dat";
constexpr std::string_view unitFile = "marrowgate2_unit.dat";
constexpr std::string_view researchFile = "marrowgate2_lab.dat";
constexpr std::string_view squadFile = "marrowgate2_defenceforce.dat";
constexpr std::string_view recruitFile = "marrowgate2_rec.dat";
constexpr std::string_view labFile = "ZombieLabInfo.dat";
constexpr std::string_view deckFile = "mrgtSlotNormal.dat";
constexpr std::string_view heroDeckFile = "mrgtSlotHero.dat";
constexpr std::string_view worldsFile = "zoneinfo.dat";

// Makes the settings save what they hold.
rt::Bytes rewritten(rt::MemoryStorage& storage) {
    rt::Settings settings(storage);
    settings.setInt("fuzz", 1);
    settings.setInt("fuzz", 2);
    return *storage.read(rt::Settings::fileName);
}

void runSettings(rt::ByteView file) {
    game();
    rt::MemoryStorage storage;
    storage.write(rt::Settings::fileName, {file.begin(), file.end()});
    const rt::Settings settings(storage);
    for (const std::string_view key : {"LOGIN_EXIST", "LANGUAGE", "REVIEW_CALL_COUNT", "blob"}) {
        settings.getString(key);
        settings.getBool(key);
        settings.getInt(key);
        settings.getBlob(key);
    }
    // What was understood, or the defaults that replaced it, is understood again unchanged.
    const rt::Bytes written = rewritten(storage);
    if (rewritten(storage) != written)
        fail("the settings change when read back");
}

std::vector<rt::Bytes> settingsSeeds() {
    const std::string_view everyType = R"({"text": "a\u00e9\n", "on": false, "number": -2147483648, "blob": [0, 255]})";
    return {game().playedFile(rt::Settings::fileName), rt::Bytes(everyType.begin(), everyType.end())};
}

// A restore as the title makes it: the question, then the files, then the start on them.
void runCloud(rt::ByteView bundle) {
    game().lay(mainFile, game().playedFile(mainFile));
    PGLogin login;
    login.m_bundleData.assign(bundle.begin(), bundle.end());
    login.isBundleAhead();
    login.heldBackupQuestion();
    if (login.cloudLoadDataParseWrite())
        startAndSave();
}

std::vector<rt::Bytes> cloudSeeds() {
    ByteWriter bundle;
    for (const std::string_view name : PGLogin::m_cloudFiles) {
        const auto file = game().played.find(name);
        const rt::Bytes bytes = file != game().played.end() ? file->second : rt::Bytes();
        bundle.writeUint32(static_cast<std::uint32_t>(bytes.size()));
        bundle.writeBuff(bytes);
    }
    return {bundle.take()};
}

// The leaderboard's server on a database of its own, whose rows the target writes while the server is stopped: it
// keeps the order of the entries in memory, from the rows it finds when it starts.
class Board {
public:
    Board() : m_file(std::filesystem::temp_directory_path() / fmt::format("tarn-fuzz-{}.db", getpid())) {
        std::filesystem::remove(m_file);
        start();
        sqlite3_open(m_file.c_str(), &m_database);
        sqlite3_busy_timeout(m_database, 2000);
        // Nothing here needs to outlive a crash, and a sync for every input would slow the fuzzer to a crawl.
        sqlite3_exec(m_database, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    }
    ~Board() {
        m_server.reset();
        sqlite3_close(m_database);
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(m_file.string() + suffix);
    }

    void begin() {
        m_server.reset();
        sqlite3_exec(m_database, "BEGIN; DELETE FROM entries", nullptr, nullptr, nullptr);
    }
    void commit() {
        sqlite3_exec(m_database, "COMMIT", nullptr, nullptr, nullptr);
        start();
    }

    // Each field as any of SQLite's types, which a damaged file may hold where the server wrote another.
    enum class Type { Integer, Real, Text, Blob, Null };
    struct Field {
        Type type = Type::Text;
        rt::ByteView bytes;
    };
    void insert(int board, const Field& user, const Field& score, const Field& extra) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_database, "INSERT OR IGNORE INTO entries (board, user, score, extra) VALUES (?, ?, ?, ?)",
                           -1, &statement, nullptr);
        sqlite3_bind_int(statement, 1, board);
        int place = 2;
        for (const Field& field : {user, score, extra})
            bind(statement, place++, field);
        sqlite3_step(statement);
        sqlite3_finalize(statement);
    }

    std::string get(int board, std::initializer_list<std::pair<std::string_view, std::string>> query) {
        std::string target = fmt::format("/leaderboard/v2.0/appkeys/{}/factors/{}/users", appKey, board);
        char separator = '?';
        for (const auto& [name, value] : query) {
            target += fmt::format("{}{}={}", separator, name, http::escape(value));
            separator = '&';
        }
        constexpr auto patience = std::chrono::seconds(5);
        const std::optional<std::string> reply =
            test::exchangeWithin(m_server->port(), fmt::format("GET {} HTTP/1.1\r\n\r\n", target), patience);
        constexpr std::string_view success = "HTTP/1.1 200 ";
        constexpr std::string_view headEnd = "\r\n\r\n";
        if (!reply || !reply->starts_with(success) || reply->find(headEnd) == std::string::npos)
            fail(reply ? fmt::format("the server answered {}", *reply) : "no answer");
        return reply->substr(reply->find(headEnd) + headEnd.size());
    }

private:
    static constexpr const char* appKey = "fuzz";

    static void bind(sqlite3_stmt* statement, int place, const Field& field) {
        const auto* data = reinterpret_cast<const char*>(field.bytes.data());
        const int size = static_cast<int>(field.bytes.size());
        std::int64_t number = 0;
        std::memcpy(&number, data, std::min<std::size_t>(field.bytes.size(), sizeof number));
        switch (field.type) {
        case Type::Integer: sqlite3_bind_int64(statement, place, number); break;
        case Type::Real: sqlite3_bind_double(statement, place, std::bit_cast<double>(number)); break;
        case Type::Text: sqlite3_bind_text(statement, place, data, size, SQLITE_TRANSIENT); break;
        case Type::Blob: sqlite3_bind_blob(statement, place, data, size, SQLITE_TRANSIENT); break;
        case Type::Null: sqlite3_bind_null(statement, place); break;
        }
    }

    void start() {
        m_server = std::make_unique<leaderboard::Server>(leaderboard::ServerOptions{m_file.string(), appKey});
    }

    std::filesystem::path m_file;
    std::unique_ptr<leaderboard::Server> m_server;
    sqlite3* m_database = nullptr;
};

Board& board() {
    static const auto instance = [] {
        game();
        return std::make_unique<Board>();
    }();
    return *instance;
}

// Takes the input apart: a byte for the board, one for the type of each field, then each field behind a byte for
// its length.
class Rows {
public:
    explicit Rows(rt::ByteView input) : m_rest(input) {}

    bool next(int& board, std::array<Board::Field, 3>& fields) {
        if (m_rest.size() < 1 + fields.size())
            return false;
        board = boards[take() % std::size(boards)];
        for (Board::Field& field : fields)
            field.type = static_cast<Board::Type>(take() % 5);
        for (Board::Field& field : fields) {
            const std::size_t claimed = m_rest.empty() ? 0 : lengthOf(take());
            const std::size_t length = std::min(claimed, m_rest.size());
            field.bytes = m_rest.first(length);
            m_rest = m_rest.subspan(length);
        }
        return true;
    }

    static constexpr int boards[] = {2,  3,  4,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                     18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};

private:
    // Short fields byte by byte, and a few long ones, past what the server accepts.
    static std::size_t lengthOf(std::uint8_t byte) {
        constexpr std::uint8_t longFrom = 200;
        constexpr std::size_t longStep = 64;
        return byte < longFrom ? byte : (byte - longFrom + 1) * longStep;
    }

    std::uint8_t take() {
        const std::uint8_t byte = m_rest.front();
        m_rest = m_rest.subspan(1);
        return byte;
    }

    rt::ByteView m_rest;
};

constexpr std::string_view boardNames[] = {board::stage,        board::kills,       board::power,
                                           board::worldBoss,    board::heroBattle,  board::heroDecks[0],
                                           board::heroDecks[1], board::heroDecks[2]};

// What the server answers from any rows, the game must understand and take in.
void takeRange(std::string_view reply) {
    const wire::Reply parsed = wire::parseReply(reply);
    if (!parsed.succeeded || !parsed.range)
        fail(fmt::format("the game does not understand the list {}", reply));
    for (const std::string_view name : boardNames) {
        std::vector<BattleRankingInfo> list;
        results::appendTopList(list, name, *parsed.range);
    }
    results::takeOpponents(*parsed.range);
}

void takeUser(std::string_view reply, std::string_view userId) {
    const wire::Reply parsed = wire::parseReply(reply);
    if (!parsed.succeeded || !parsed.user)
        fail(fmt::format("the game does not understand the entry {}", reply));
    for (const std::string_view name : boardNames) {
        BattleRankingInfo own;
        results::takeOwnEntry(own, name, *parsed.user, userId, "fuzz");
    }
}

// The server refuses to look up any other.
bool isIdOfAGame(std::string_view userId) {
    constexpr std::size_t longestUserId = 128;
    return userId.size() <= longestUserId && rt::utf8::isValid(userId);
}

void runScores(rt::ByteView input) {
    Board& scores = board();
    scores.begin();
    Rows rows(input);
    std::map<int, std::string> firstUsers;
    int number = 0;
    std::array<Board::Field, 3> fields;
    while (rows.next(number, fields)) {
        scores.insert(number, fields[0], fields[1], fields[2]);
        firstUsers.emplace(number, rt::textOf(fields[0].bytes));
    }
    scores.commit();
    for (const auto& [number, user] : firstUsers) {
        takeRange(scores.get(number, {{"start", "1"}, {"size", "100"}}));
        if (!isIdOfAGame(user))
            continue;
        takeUser(scores.get(number, {{"userId", user}}), user);
        takeRange(scores.get(number, {{"userId", user}, {"prevSize", "3"}, {"nextSize", "3"}}));
    }
}

std::vector<rt::Bytes> scoresSeeds() {
    // Rows as the server writes them, then a score stored as text and an extra that is a blob.
    test::FileBytes rows;
    rows.u8({20, 2, 0, 2}).u8({5}).text("alice").u8({8}).u8({1, 2, 3, 4, 5, 6, 7, 0x80}).u8({4}).text("Anna");
    rows.u8({20, 2, 0, 2}).u8({3}).text("bob").u8({8}).u8({9, 0, 0, 0, 0, 0, 0, 0x80}).u8({3}).text("Bo\xc3");
    rows.u8({3, 2, 2, 3}).u8({4}).text("carl").u8({3}).text("123").u8({5}).u8({0xFF, 0, 'a', 0xE4, 0xB8});
    return {rows.bytes};
}

} // namespace

const Target* gameTarget(std::string_view name) {
    static const std::map<std::string_view, Target> targets{
        {"main", saveTarget<mainFile>},         {"unit", saveTarget<unitFile>},
        {"research", saveTarget<researchFile>}, {"squads", saveTarget<squadFile>},
        {"recruit", saveTarget<recruitFile>},   {"lab", saveTarget<labFile>},
        {"deck", saveTarget<deckFile>},         {"herodeck", saveTarget<heroDeckFile>},
        {"worlds", saveTarget<worldsFile>},     {"settings", {runSettings, settingsSeeds}},
        {"cloud", {runCloud, cloudSeeds}},      {"scores", {runScores, scoresSeeds}},
    };
    const auto found = targets.find(name);
    return found != targets.end() ? &found->second : nullptr;
}

} // namespace fuzz
