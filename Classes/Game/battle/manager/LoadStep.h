#pragma once

// Loading takes one frame for each number up to Done. The work is spread out so that the loading screen keeps moving.
enum class LoadStep {
    Begin = 0,
    Music = 10,
    NewGame = 15,
    Camera = 20,
    Units = 25,
    Effects = 30,
    Messages = 35,
    Bullets = 40,
    Map = 45,
    Team = 50,
    IntroHeroes = 60,
    WaveArt = 65,
    DeckArt = 70,
    ModeData = 80,
    Barricades = 85,
    BaseWaveArt = 90,
    EventGateArt = 100,
    StartGroupArt = 110,
    ModeUnits = 115,
    Done = 120,
};
