#pragma once

// The slots of the player's data, in the order of the main save file.
enum class UserStat {
    OldWallets = 0, // nine slots: where files before version 9 kept the first nine wallets
    SubwayLevel = 9,
    SubwayTickets = 10,
    WorldBossTickets = 11,
    BestStage = 12, // a stage index
    AccountRewardsTaken = 13,
    SevenDayRewardsTaken = 14,
    GuideQuest = 16,
    Chapter = 17,
    Stage = 18, // within the chapter
    ReturnProgress = 19,
    BestWorldBossDamage = 20,
    ReturnArea = 21,
    Costume = 22, // counted from 1; 0 is none
    CostumeFromAd = 23,
    Started = 24,
    GuideSetsDone = 25,
    FeverCount = 26,
    StageJumps = 27,
    StageJumpLimit = 28,
    OldSkillStones = 29,
    BattleBoostOpen = 30,
    MergeBoostOpen = 31,
    SubwayOpen = 32,
    WorldBossOpen = 33,
    RecruitOpen = 34,
    BonusStagesLeft = 35, // of the boost that the stage-failed popup grants
    FirstOfferWithdrawn = 36,
    EventOffer = 37,
    BookingRewardGiven = 38,
    FirstSevenDaySpecial = 40,
    AdsRemoved = 41,
    SecondSevenDaySpecial = 42,
    NoonSupplyTaken = 44,
    EveningSupplyTaken = 45,
    HeroBattlePoints = 46,
    HeroBattleWins = 47,
    AccountLevel = 48,
    HeroBattleLosses = 49,
    HeroBattleOpen = 50,
    StageJumpShare = 51, // in 1/10000
    LaterWorld = 52,
    Count = 54,
};

constexpr UserStat operator+(UserStat first, int offset) {
    return static_cast<UserStat>(static_cast<int>(first) + offset);
}

// In the order of the main save file.
enum class Wallet {
    Gold,
    Jewel,
    Sapphire,
    UnitStone,
    ZombieStone,
    SoulStone,
    Cell,
    Serum,
    HonorCoin,
    SkillStone,
    GoldenKey,
    Count,
};

// The moments on the game clock that the player's data remembers.
enum class Stamp {
    SevenDayReward,
    SubwayWindowEnd,
    WorldBossWindowEnd,
    DailyQuestReset,
    Return,
    LastProgress, // time away is counted from here
    CostumeStart,
    WorldBossRankingReward,
    StageJumpCharge,
    RecruitAd,
    CharacterShop,
    SubwayAd,
    WorldBossAd,
    SupplyReset,
    HeroBattleRankingReward,
    Count,
};
