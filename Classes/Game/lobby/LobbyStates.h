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

// The step of LobbyMain: its open popup. TODO(#6): the others.
enum class LobbyPopup { OfflineReward = 8 };

// The state of LobbyParty; every view but the list covers the battle.
enum class PartyView { List, UnitInfo, EvolutionPopup, EvolutionEffect, DisassemblyPopup, TroopSetting };

// The state of LobbyZombieLab. TODO(#6): the others.
enum class ZombieLabView { Summon = 2 };
