#pragma once

#include "Game/data/units/UpgradeItems.h"
#include "engine/core/GameClock.h"

class QInPacket;

// A message from the game's server, with the rewards attached to it.
class MailInfo {
public:
    MailInfo() = default;
    // Rewards beyond the twentieth are read and dropped.
    explicit MailInfo(QInPacket& packet);

    std::uint64_t m_id = 0;
    std::string m_firstText;
    std::string m_secondText;
    int m_itemCount = 0;
    std::array<UpgradeItem, 20> m_items; // `need` is the amount
    bool m_flag = false;
    _FILETIME m_time;
};
