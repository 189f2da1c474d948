#pragma once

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

// The tabs of the rankings popup.
enum class RankingBoard { BestStage, ZombieKills, Power };

// The tabs of the world boss's ranking popup.
enum class WorldBossTab { Ranks, Rewards };

// The state of LobbyShop: its three tabs, and the summon that follows a purchase.
enum class ShopView { None = -1, Packages, Charge, Characters, Summon };

// The state of LobbyHeroBattle.
enum class HeroBattleView { None = -1, Main, DeckChange, FindEnemy, Won, Lost, RankingReward, RankerDetail };

// The state of LobbyParty; every view but the list covers the battle.
enum class PartyView { List, UnitInfo, EvolutionPopup, EvolutionEffect, DisassemblyPopup, TroopSetting };

// The state of LobbyZombieLab.
enum class ZombieLabView { Board = 0, Summon = 2, FullAutoOffer = 3 };
