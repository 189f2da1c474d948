#pragma once

#include "Game/lobby/LobbyStates.h"
#include "tools/drive/Hands.h"

#include <span>

class LabInfo;
class PlayerInfo;
enum class FooterSubMenu;
enum class UserStat;

namespace Json {
class Value;
}

namespace drive {

// What the balance is judged by, besides the stage.
struct PlayReport {
    int purchases = 0;
    int losses = 0;
    int returns = 0;
    int journeys = 0;       // to another world
    double longestWait = 0; // seconds between two purchases

    Json::Value asJson() const;
};

// A keen player. It reads the game's state as a person reads the screen, but changes it by touches only, and it can
// take over wherever the game stands. The sources are in autoplay/, one for each group below.
class Autoplay {
public:
    explicit Autoplay(Session& session);

    // Turns (Turns.cpp)

    // Whole turns, until that time is up or it is done. Throws CheckFailed if the game leaves no way back to the lab.
    PlayReport play(double seconds, const Hands::Done& isDone);
    void takeTurn();

private:
    // An errand away from the lab. It returns at once if there is nothing to do.
    struct Chore {
        void (Autoplay::*run)();
        double everySeconds;
        double due = 0;
    };

    bool clearTheWay();
    void followTutorial();
    void closeLobbyPopup();
    void watchProgress();
    bool doChore();
    bool openFooter();
    bool enter(LobbyMenu menu);
    bool enter(FooterSubMenu entry);
    // False if no question was asked.
    bool confirm();
    void notePurchase();

    // The zombie lab and the boosts (Lab.cpp)

    bool tendLab();
    bool mergePair();
    bool fireCannon();
    void keepBoostRunning();
    void keepFullAutoRunning();
    void watchAds(const Look& offer, const Look& adButton);

    // Rewards (Claims.cpp)

    void claimSevenDays();
    void claimMainQuests();
    void claimDailyQuests();
    void claimGuideQuest();

    // The units (Party.cpp)

    static std::vector<PlayerInfo*> squad();
    // Null without a squad.
    static PlayerInfo* cheapestToLevel(const PlayerInfo* except = nullptr);
    void fillSquad();
    void buyLevels();
    void improveUnits();
    void improve(PlayerInfo& unit);
    void evolve(PlayerInfo& unit);

    // Research (Research.cpp)

    static bool isWorthBuying(const LabInfo& research);
    void research();
    void buyResearch(std::span<const LabInfo> listed);

    // Recruiting, and the modes that take a ticket (Errands.cpp)

    void recruit();
    bool persuade(int offer, int buttonFrame);
    void rideSubway();
    void fightWorldBoss();
    void spendTicket(UserStat opened, UserStat tickets, FooterSubMenu mode, const Look& startButton);

    // The defence force and the return (Homecoming.cpp)

    void deploy();
    bool openProfile();
    void claimLevelReward();
    void makeReturn();

    // The other worlds (Travel.cpp)

    void travel();

    Session& m_session;
    Hands m_hands;
    std::vector<Chore> m_chores;
    PlayReport m_report;

    // In seconds played.
    double m_lastAtHome = 0;
    double m_lastPurchase = 0;
    double m_lastAdvance = 0;
    int m_furthestStage = 0; // since the last return
    float m_bannerSeconds = 0;
};

} // namespace drive
