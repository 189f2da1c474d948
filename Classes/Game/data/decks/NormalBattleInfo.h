#pragma once

#include "Game/data/GameTime.h"
#include "Game/data/decks/BattleRankingInfo.h"
#include "Game/data/decks/RankingWorker.h"
#include "engine/core/GameClock.h"
#include "engine/core/Stat.h"
#include "engine/core/WeakPtr.h"
#include "engine/graphics/VXTicker.h"
#include "runtime/Geometry.h"

#include <functional>
#include <vector>

class Player;
class PlayerInfo;
class SaveReader;
class SaveWriter;
class UserDataManagerBase;

// The deck of one battle mode, and the base of the other modes' records.
class NormalBattleInfo : public Stat {
public:
    static constexpr int maxSlots = 10;
    static constexpr int emptySlot = -1;

    NormalBattleInfo(UserDataManagerBase& user, std::string_view fileName);

    virtual void init(int slotCount);
    virtual void reset();
    // Rebuilds the slots from their indices, dropping duplicates and units that the player no longer has.
    virtual void setSlot();
    // Into the first empty slot. The count and the power follow with the next setSlot.
    virtual bool addSlot(PlayerInfo* unit);
    virtual void removeSlot(const PlayerInfo* unit);
    // The grade in which the unit fights, or -1 when it is not in the deck.
    virtual int isInSlot(const PlayerInfo* unit) const;
    virtual bool checkChangeSlot();
    // Also gives the unit the slot's grade.
    virtual PlayerInfo* getSlot(int slot);
    int getSlotIdx(const PlayerInfo* unit) const;
    int getSlotCount() const { return m_slotCount; }

    virtual bool load();
    virtual bool save();
    virtual SaveWriter encode() const;

    const VXInteger& getTotalPower();
    std::uint64_t getRankingScore();
    void setSlotOpen();
    void calDamageRank();
    void resetDamageRank();

    // Leaderboard requests (Requests.cpp). They are started on the frame thread, one chain at a time, and each waits
    // for its reply on a worker. A screen resets the actions, queues its follow-ups and its completion, starts the
    // first request and calls drawLoading every frame.

    using Callback = std::function<void()>;
    enum class Request { SendScore, GetRanking, GetMyRanking };

    // A chain of its own: the score, then the player's entry, then the top list.
    virtual void doNetSendScore(std::string_view board, std::uint64_t score);
    // These two ask about the client's pending board, and leave the queued actions as they are.
    virtual void doNetGetRanking();
    virtual void doNetGetMyRanking();
    // Outside any chain: it needs no idle client, and disturbs nothing that is in flight.
    void sendScoreAside(std::string_view board, std::uint64_t score);
    // Whether the top list may be fetched again.
    virtual bool canReciveRanking() const { return true; }

    // Whether a chain of any record is in flight.
    static bool isNetBusy();
    void startRequest(StateId type);
    // Hands the request of m_requestType to a worker.
    virtual void run();
    // Starts the next follow-up, or ends the chain.
    void procActions();
    void resetActions();
    void showErrorPopup() const;
    // Runs the completion of a finished chain, and draws the wait mark while the client is busy.
    void drawLoading();

    StateId m_requestType;
    std::array<Callback, 3> m_nextActions;
    Callback m_completion;
    // Runs at once, after the error popup has opened. The follow-ups stay queued.
    Callback m_onFailure;
    bool m_allDone = false;
    _FILETIME m_lastFetch = gametime::dayAgo(); // of the top list
    VXTicker m_loadingTicker;

    std::string m_fileName;
    VXInteger m_totalPower;
    std::vector<BattleRankingInfo> m_rankingList;
    BattleRankingInfo m_myRanking;

    int m_slotSize = 0;
    int m_slotCount = 0; // filled ones
    std::vector<WeakPtr<PlayerInfo>> m_slotUnit;
    std::vector<int> m_slotIndex; // positions in the player's unit list
    std::vector<int> m_slotVariant;
    std::vector<WeakPtr<PlayerInfo>> m_slotSeen;
    std::array<bool, maxSlots> m_slotOpen{};
    std::array<std::string, maxSlots> m_slotLabel; // the stage at which each opens

    // Of the running normal stage.
    std::vector<WeakPtr<Player>> m_slotPlayer;
    std::vector<WeakPtr<Player>> m_slotLinkedPlayer;
    std::vector<VXInteger> m_slotDamage;
    std::array<std::uint8_t, maxSlots> m_rankOrder{}; // slots by damage, highest first

    // Of the lobby's deck view.
    std::vector<rt::Vec2> m_deckPos;
    std::vector<rt::Vec2> m_deckTargetPos;
    std::vector<std::uint8_t> m_viewFlag;
    std::vector<VXTicker> m_viewTicker;
    std::vector<int> m_viewValue;

protected:
    virtual void decode(SaveReader& file);
    // Takes a slot as a file stores it, bringing both numbers into range.
    void restoreSlot(int slot, int index, int variant);

    void writeSlots(SaveWriter& file) const;
    void readSlots(SaveReader& file, int count);

    // The client is busy until the job has ended. Without `onSuccess` the chain then goes on.
    void request(RankingJob job);
    void request(RankingJob job, Callback onSuccess);
    static RankingJob submission(std::string_view board, std::uint64_t score);
    void sendScore(std::string_view board, std::uint64_t score);
    void fetchTopList(std::string_view board, int count, std::vector<BattleRankingInfo>& list);
    void fetchOwnEntry(std::string_view board, BattleRankingInfo& entry);
    // Empty, or fetched more than ten minutes ago.
    bool isStale(const std::vector<BattleRankingInfo>& list) const;

    UserDataManagerBase& m_user;
};
