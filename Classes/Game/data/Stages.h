/*
 * Converts between a chapter with its stage and one running index, both counted from 0: chapter 2,
 * stage 5 is index 405, which divides back into 2 and 5.
 */
#pragma once

// A stage index counts through all chapters, from 0.

inline constexpr int chapterCount = 35;
inline constexpr int stagesPerChapter = 200;
inline constexpr int lastStageIndex = chapterCount * stagesPerChapter - 1;

constexpr int stageIndex(int chapter, int stage) {
    return chapter * stagesPerChapter + stage;
}

constexpr int chapterOf(int stageIndex) {
    return stageIndex / stagesPerChapter;
}

constexpr int stageOf(int stageIndex) {
    return stageIndex % stagesPerChapter;
}
