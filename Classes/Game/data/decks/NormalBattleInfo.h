#pragma once

#include "Game/data/decks/BattleRankingInfo.h"
#include "engine/core/GameClock.h"
#include "engine/core/Stat.h"
#include "engine/core/VXThread.h"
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
// TODO(#8): the leaderboard requests that run on its worker.
class NormalBattleInfo : public Stat, public VXThread {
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

    // Leaderboard requests: one is started, those in m_nextActions follow it, and m_completeAction ends the chain.
    static bool isNetBusy() { return false; }
    virtual bool canReciveRanking() const { return true; }
    virtual void doNetSendScore(std::string_view /*board*/, std::uint64_t /*score*/) {}
    void resetActions() {}
    // Once a frame: the wait mark while a request runs, and the completion once all are done.
    void drawLoading() {}

    std::vector<std::function<void()>> m_nextActions;
    std::function<void()> m_completeAction;
    _FILETIME m_lastRankingTime{};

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

    UserDataManagerBase& m_user;
};
