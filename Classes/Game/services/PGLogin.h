#pragma once

#include "engine/core/VXInteger.h"
#include "engine/platform/VX.h"
#include "runtime/online/AccountListener.h"

#include <array>
#include <vector>

struct PGRANKING {
    std::string displayScore;
    std::string holderName;
    std::string displayRank;
    VXInteger rank;
    VXInteger score;
};

// The player's games account, and the backup of the save files in it. Nothing here runs by itself: a sign-in, save
// or load is armed and then polled every frame, by the lobby's root or by the title.
class PGLogin final : public rt::AccountListener {
public:
    // A save first fetches the backup that it would replace, and is held when that one is further along.
    enum class SaveState { Requested = 0, Sent = 1, Saved = 2, Checking = 3, Held = 4, Failed = 999 };
    enum class LoadState { Requested = 0, Done = 1, AnsweredEmpty = 99999 };

    // Settings: the player has signed in before; a restore was accepted and its files are not yet written.
    static constexpr std::string_view signedInBeforeKey = VX::signedInBeforeKey;
    static constexpr std::string_view restoringKey = "CLOUD_DATA_WRITING";
    // The backup that this game made or restored last, which its next backup may replace unasked.
    static constexpr std::string_view ownBackupKey = "CLOUD_OWN_BACKUP";
    static constexpr float signInRetrySeconds = 3;
    static constexpr std::string_view m_bundleName = "savetotal.dat";

    // The bundle holds these, in this order, each behind its length. Stored bundles rely on the order.
    static constexpr std::array<std::string_view, 24> m_cloudFiles = {"marrowgate2_defenceforce.dat",
                                                                      "marrowgate2_lab.dat",
                                                                      "marrowgate2_rec.dat",
                                                                      "marrowgate2_unit.dat",
                                                                      "marrowgate2.dat",
                                                                      "mrgtSlotNormal.dat",
                                                                      "ZombieLabInfo.dat",
                                                                      "marrowgate2_defenceforce.dat1",
                                                                      "marrowgate2_defenceforce.dat2",
                                                                      "marrowgate2_lab.dat1",
                                                                      "marrowgate2_lab.dat2",
                                                                      "marrowgate2_rec.dat1",
                                                                      "marrowgate2_rec.dat2",
                                                                      "marrowgate2_unit.dat1",
                                                                      "marrowgate2_unit.dat2",
                                                                      "marrowgate2.dat1",
                                                                      "marrowgate2.dat2",
                                                                      "mrgtSlotHero.dat1",
                                                                      "mrgtSlotHero.dat2",
                                                                      "mrgtSlotNormal.dat1",
                                                                      "mrgtSlotNormal.dat2",
                                                                      "ZombieLabInfo.dat1",
                                                                      "ZombieLabInfo.dat2",
                                                                      "zoneinfo.dat"};

    static PGLogin* Instance();

    PGLogin();
    void init();

    // The account (account/SignIn.cpp)

    void connect();
    void disconnect();
    bool isSignedIn() const;
    // True once signed in; until then it tries again every three seconds.
    bool proLogin();
    // Signs in, or takes over the player id when that has happened already.
    void resumeSignIn();

    void submitScore(std::string_view leaderboard, std::int64_t score);
    void showLeaderboard(std::string_view leaderboard);
    void showAllLeaderboards();
    void getPlayerCenteredScores(std::string_view leaderboard);
    void getMyScore(std::string_view leaderboard);
    void releaseRankingData() { m_rankings.clear(); }

    void showAchievements();
    void incrementAchievement(std::string_view name, int steps);
    void setAchievement(std::string_view name, int steps);
    void loadAchievements();

    void onConnectionStatusChanged(rt::ConnectionStatus status) override;
    void onMyScoreError(const rt::ScoreQuery&, int code, std::string_view error) override;
    void onPlayerCenteredScores(const rt::ScoreQuery&, std::string_view json) override;
    void onPlayerCenteredScoresError(const rt::ScoreQuery&, int code, std::string_view error) override;
    void onAchievementsLoaded(bool reloaded, std::string_view json) override;

    // The backup (account/CloudSave.cpp). While signed out, a request only starts a sign-in.

    // Does nothing while a backup is being fetched or waits to be restored, since it would be overwritten.
    void doSaveData();
    // After a save ended held: the backup it would have replaced is in m_bundleData, and the player decides.
    bool isBackupHeld() const { return m_saveState == SaveState::Held && !m_bundleData.empty(); }
    // The question about m_bundleData, with what it and the save files hold.
    std::string heldBackupQuestion() const;
    // Whether the loaded backup is further along than the save files.
    bool isBundleAhead() const;
    // The next backup replaces the one in the account without asking.
    void allowReplacing() { m_replaceAllowed = true; }
    // The loaded backup counts as this game's own, so that its backups replace it unasked, after a restart too.
    void adoptBackup() const;
    // This game starts anew: none of its backups is in the account.
    static void forgetOwnBackup();
    void doLoadData();
    // These two are true once the operation has ended, well or not.
    bool procSaveData();
    bool proLoadData();
    // Replaces the save files by those of the loaded bundle. False for a damaged bundle, of which nothing is
    // written, and when the files could not be written.
    bool cloudLoadDataParseWrite();
    void freeBundle() { m_bundleData.clear(); }

    void saveData(std::string_view name);
    void loadData(std::string_view name);
    void loadAllData();
    void fetchGameDataNames();
    static void convertUint32ToByte(std::span<std::uint8_t> buffer, std::uint32_t value, std::size_t offset);
    static std::uint32_t ChangeByteToUInt32(rt::ByteView buffer, std::size_t offset);

    void onSaveGameData(bool success, std::string_view error) override;
    void onLoadGameData(const rt::SavedGame* game, std::string_view error) override;

    std::string m_playerId;
    std::string m_playerName;
    std::string m_displayName;
    std::vector<PGRANKING> m_rankings;
    int m_myRankIndex = -1;
    VXInteger m_myRank;

    bool m_signInPending = false;
    bool m_loadAfterSignIn = false;
    float m_signInRetryTimer = 0;

    bool m_cloudBusy = false; // whoever polls the operation's end clears it
    bool m_isSaveOp = false;
    bool m_cloudError = false;
    std::string m_cloudErrorText;
    rt::Bytes m_bundleData;
    bool m_restorePending = false;
    bool m_heldBackupAsked = false; // the player has been asked about the held backup

private:
    bool requireSignIn();
    void arm(bool save);
    bool isRestoreUnderWay() const;
    void requestSavedGames();
    void fail(std::string_view error);
    void failUnanswered(std::string_view serviceError);
    void checkBackupBeforeSave(const rt::SavedGame* game, std::string_view error);
    void send(rt::Bytes bundle);

    SaveState m_saveState = SaveState::Requested;
    LoadState m_loadState = LoadState::Requested;
    bool m_loadInFlight = false;
    float m_loadRetryTimer = 0;
    int m_loadRetryCount = 0;
    bool m_replaceAllowed = false;
    std::string m_sentBackup; // the mark of the bundle on its way
};
