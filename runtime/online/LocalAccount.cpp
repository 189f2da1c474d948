/*
 * Plays an online account service out of local storage: scores and achievement steps share one
 * JSON file, and saved games are files of their own. Records are written during the call, while
 * answers go through the frame queue to the listener that is set when they run. The signed-in
 * state is kept by the device, and without it no score or step is recorded.
 */
#include "runtime/online/LocalAccount.h"

#include "runtime/FrameQueue.h"
#include "runtime/Immortal.h"
#include "runtime/Json.h"
#include "runtime/Log.h"
#include "runtime/Services.h"
#include "runtime/device/Device.h"
#include "runtime/storage/Storage.h"

#include <json/json.h>

namespace rt {
namespace {

constexpr std::string_view recordsFile = "cloud/account.json";
constexpr const char* scores = "scores";
constexpr const char* achievements = "achievements";
constexpr std::string_view unreachable = "The service could not be reached.";
constexpr int unreachableCode = 1;

// Reads the file anew each time, so there is no cached copy to keep in step. A missing or
// unparsable file counts as empty, and both groups are made objects, so callers can index and list
// them without checking.
Json::Value readRecords() {
    Json::Value records;
    const std::optional<Bytes> file = storage().read(recordsFile);
    if (!file || !parseJsonObject(textOf(*file), records))
        records = Json::objectValue;
    for (const char* group : {scores, achievements}) {
        if (!records[group].isObject())
            records[group] = Json::objectValue;
    }
    return records;
}

// An unknown name or a value that is not a whole number counts as 0. The lookup may add an empty
// member, but only to a temporary copy.
std::int64_t recorded(const char* group, std::string_view name) {
    const Json::Value value = readRecords()[group][std::string(name)];
    return value.isInt64() ? value.asInt64() : 0;
}

std::string pathOf(std::string_view savedGame) {
    return std::string(LocalAccount::folder).append(savedGame);
}

} // namespace

LocalAccount& localAccount() {
    static Immortal<LocalAccount> account;
    return *account;
}

// The listener stays the caller's and must be replaced or set to null before it is destroyed,
// since queued answers use whatever pointer is set here. The name matters to loadGameData, which
// treats this one game differently when its file is missing.
void LocalAccount::setListener(AccountListener* listener, std::string_view savedGame) {
    m_listener = listener;
    m_savedGame = savedGame;
}

// Without a listener the whole call is dropped, including what it does besides answering, such as
// the change of the signed-in state in signIn.
void LocalAccount::answer(std::function<void(AccountListener&)> call) {
    frameQueue().post([this, call = std::move(call)] {
        if (m_listener)
            call(*m_listener);
    });
}

void LocalAccount::signIn() {
    answer([this](AccountListener& listener) {
        const bool accepted = !fails(Failure::SignIn);
        // The device is told first, so a listener that asks isSignedIn gets the new state.
        device().setSignedIn(accepted);
        listener.onConnectionStatusChanged(accepted ? ConnectionStatus::Connected : ConnectionStatus::Failed);
    });
}

void LocalAccount::signOut() {
    answer([](AccountListener& listener) {
        device().setSignedIn(false);
        listener.onConnectionStatusChanged(ConnectionStatus::Disconnected);
    });
}

bool LocalAccount::isSignedIn() const {
    return device().isSignedIn();
}

std::string LocalAccount::playerId() const {
    return isSignedIn() ? device().installationId() : "";
}

std::string LocalAccount::accountField(std::string_view field) const {
    constexpr std::size_t tagLength = 4;
    const bool known = field == "name" || field == "display_name";
    // An id starting with "7f3a91" gives "Captain 7f3a". Other fields, and a signed-out player,
    // give an empty text.
    return isSignedIn() && known ? "Captain " + playerId().substr(0, tagLength) : "";
}

// Records only ever grow: with 50 recorded, 40 changes nothing and 60 replaces it. As a missing
// record reads as 0, a first value of 0 or less is not stored.
void LocalAccount::raise(const char* group, std::string_view name, std::int64_t value) {
    if (!isSignedIn() || value <= recorded(group, name))
        return;
    // The file is written as a whole, so the other records have to be read and carried along.
    Json::Value records = readRecords();
    records[group][std::string(name)] = Json::Int64{value};
    const std::string text = records.toStyledString();
    storage().write(recordsFile, Bytes(text.begin(), text.end()));
}

void LocalAccount::submitScore(std::string_view leaderboard, std::int64_t score) {
    // AccountListener has no call for a refused score, so the listener hears nothing in this case.
    if (!serves(Failure::Scores))
        return;
    raise(scores, leaderboard, score);
    // Reports the score as submitted, even when a higher one stays on record. The name is copied
    // because the view may not last until the task runs.
    answer([name = std::string(leaderboard), score](AccountListener& to) { to.onScoreSubmitted(name, score); });
}

void LocalAccount::getMyScore(const ScoreQuery& query) {
    // The record is read when the answer runs, so a score submitted in the meantime counts.
    answer([this, query](AccountListener& listener) {
        if (serves(Failure::Scores))
            listener.onMyScore(query, recorded(scores, query.leaderboard));
        else
            listener.onMyScoreError(query, unreachableCode, unreachable);
    });
}

void LocalAccount::getPlayerCenteredScores(const ScoreQuery& query, int /*entries*/) {
    answer([this, query](AccountListener& listener) {
        if (!serves(Failure::Scores)) {
            listener.onPlayerCenteredScoresError(query, unreachableCode, unreachable);
            return;
        }
        // The player is alone on the board.
        constexpr int rank = 1;
        Json::Value board;
        // The board is a list with this single entry. A record of 1200 gives the display score
        // "1200" as text, while the rank appears both as text and as a number.
        Json::Value& entry = board.append(Json::objectValue);
        entry["display_score"] = std::to_string(recorded(scores, query.leaderboard));
        entry["display_rank"] = std::to_string(rank);
        entry["holder_display_name"] = accountField("display_name");
        entry["rank"] = rank;
        listener.onPlayerCenteredScores(query, board.toStyledString());
    });
}

void LocalAccount::showLeaderboard(std::string_view leaderboard) const {
    log::info("Leaderboard {}: {}", leaderboard, readRecords()[scores].toStyledString());
}

void LocalAccount::incrementAchievement(std::string_view name, int steps) {
    // With 3 steps recorded, 2 more raise the record to 5. The answer carries the 2, not the sum.
    raise(achievements, name, recorded(achievements, name) + steps);
    answer([name = std::string(name), steps](AccountListener& to) { to.onIncrementalAchievementStep(name, steps); });
}

// Takes a total, not an increment; one below the record changes nothing, and no answer follows.
void LocalAccount::setAchievementSteps(std::string_view name, int steps) {
    raise(achievements, name, steps);
}

void LocalAccount::loadAchievements(bool reload) {
    answer([this, reload](AccountListener& listener) {
        const Json::Value steps = readRecords()[achievements];
        Json::Value list = Json::arrayValue;
        for (const std::string& name : steps.getMemberNames()) {
            Json::Value& entry = list.append(Json::objectValue);
            entry["name"] = name;
            entry["current_steps"] = steps[name];
        }
        // A signed-out player gets an empty text, a signed-in one without achievements an empty
        // list. The reload flag is only handed back, as the records are read afresh anyway.
        listener.onAchievementsLoaded(reload, isSignedIn() ? list.toStyledString() : "");
    });
}

void LocalAccount::showAchievements() const {
    log::info("Achievements: {}", readRecords()[achievements].toStyledString());
}

void LocalAccount::saveGameDataBinary(std::string_view name, Bytes bytes) {
    // The service is asked first, so a refused save leaves the old file untouched. The write is
    // done before the answer is queued, which only carries its result.
    const bool saved = serves(Failure::Saving) && storage().write(pathOf(name), std::move(bytes));
    answer([saved](AccountListener& listener) { listener.onSaveGameData(saved, saved ? "" : unreachable); });
}

void LocalAccount::loadGameData(std::string_view name) {
    answer([this, name = std::string(name)](AccountListener& listener) {
        const bool exists = storage().exists(pathOf(name));
        std::optional<Bytes> bytes = storage().read(pathOf(name));
        // A file that exists but cannot be read is an error; it must not pass for a missing game,
        // which is reported with an empty error text.
        if (!serves(Failure::Loading) || (exists && !bytes)) {
            listener.onLoadGameData(nullptr, unreachable);
        } else if (fails(Failure::NoSavedGame) || (!exists && name != m_savedGame)) {
            listener.onLoadGameData(nullptr, "");
        } else {
            // A missing file gets this far only under the name given to setListener, and then
            // counts as a game with no bytes. The game is a local, so the listener must copy what
            // it wants to keep.
            const SavedGame game{name, std::move(bytes).value_or(Bytes{})};
            listener.onLoadGameData(&game, "");
        }
    });
}

} // namespace rt
