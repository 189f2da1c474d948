#pragma once

#include "Game/data/GameMsg.h"
#include "engine/core/GameClock.h"
#include "runtime/Geometry.h"

#include <string_view>
#include <vector>

struct VXAnimationInfo;

struct BROADCAST_MSG : GAME_MSG {
    BROADCAST_MSG(std::string_view text, int announcement, _FILETIME from)
        : GAME_MSG(text, announcement), stamp(from) {}

    _FILETIME stamp; // a ticker broadcast waits until then
    bool repeat = false;
    int interval = 0; // seconds
    int repeatsLeft = 0;
    float scroll = 0;
};

// The lobby's three queues of short messages, and the banner of a finished guide quest.
class LobbyMessages {
public:
    void setMessage(std::string_view text, int value);
    void setQuestMessage(std::string_view text, int value);
    // An announcement replaces all other broadcasts.
    void setBroadCastMessage(std::string_view text, int announcement, _FILETIME stamp, bool repeat, int interval,
                             int repeats);
    void resetMessage() { m_messages.clear(); }
    void resetQuestMessage() { m_questMessages.clear(); }
    void resetBroadCastMessage() { m_broadcasts.clear(); }

    void drawMessage();
    void drawQuestMessage();
    void drawBroadCasttMessage();
    void drawGuideQuest();
    static rt::Vec2 getMsgPos(int object);

    std::vector<GAME_MSG> m_messages;
    std::vector<GAME_MSG> m_questMessages;
    std::vector<BROADCAST_MSG> m_broadcasts;

private:
    VXTicker m_guideTicker;
};
