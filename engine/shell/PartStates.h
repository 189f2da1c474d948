#pragma once

// The states of the game's managers and screens that the shell reads, to choose what it paints and whom it gives
// touches and keys. They are the game's own, declared here so that the shell, which stands below the game, can read
// them; the rest of the lobby's states are in Game/lobby/LobbyStates.h.

// The states of GameManager.
enum class BattleState {
    Pause = 0,
    Prologue = 4,
    Loading = 5,
    RunIn = 7,
    Countdown = 8,
    ModeStart = 9,
    Dialogue = 10,
    Lost = 11,
    Won = 12,
    NextWave = 13,
    BossAppears = 14,
    SubwayStart = 15,
    WonItemInfo = 17,
    Still = 18,
    SecondStill = 19,
    EnemyBaseWave = 20,
    Playing = 21,
    Tutorial = 22,
};

// The state of LobbyManager.
enum class LobbyState {
    Title = 0,
    Main = 1,
    Loading = 2,
    Blank = 28,
    ItemInfo = 30,
    SecondBlank = 31,
    Tip = 33,
    CampMission = 37,
    Ranking = 39,
};

// The state of LobbyMain: the menu it shows.
enum class LobbyMenu {
    None = -1,
    Party = 0,
    Research = 1,
    Deploy = 2,
    Shop = 3,
    WorldMap = 4,
    ZombieLab = 5,
    Subway = 7,
    WorldBoss = 8,
    Return = 9,
    Recruit = 10,
    DeckChange = 11,
    HeroBattle = 12,
};

// The step of LobbyMain: its open popup.
enum class LobbyPopup {
    None = 0,
    SevenDayReward = 2,
    MainQuests = 3,
    DailyQuests = 4,
    GuideQuest = 5,
    Help = 6,
    Options = 7,
    OfflineReward = 8,
    Rankings = 10,
    BattleSpeed = 11,
    StageJump = 12,
    WorldBossRanking = 13,
    FirstOffer = 14,
    EventOffer = 15,
    AdRemovalOffer = 16,
    EventOffer2 = 17,
    EventOffer3 = 18,
    EventOffer4 = 19,
    TimeOffer = 20,
    FlyingBonus = 21,
};

// The state of LobbyParty; every view but the list covers the battle.
enum class PartyView { List, UnitInfo, EvolutionPopup, EvolutionEffect, DisassemblyPopup, TroopSetting };

// The state of LobbyZombieLab.
enum class ZombieLabView { Board = 0, Summon = 2, FullAutoOffer = 3 };
