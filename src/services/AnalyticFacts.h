#pragma once
#include <functional>

// What the analytics events read from the rest of the game, taken at the moment of the
// event. Each part is filled by its owner, which sits above analytics and registers its
// filler when it comes up; a part without one reads as zeros.
struct AnalyticFacts {
    // The profile.
    int level = 0;  // 0-based, -1 before the first level
    int matchCount = 0;
    int playTimeThisMatch = 0;
    // The goal of the level in play.
    int curLevel = 0;
    int scoreGoal = 0;
    // The score.
    int score = 0;
    int scoreMatchCount = 0;
    // The match controller.
    bool isReset = false;
    int isGameOver = 0;  // 0 still playing or restarted, 1 cleared, -1 out of space
    int moveCount = 0;
    int rotateUsed = 0;
    // The difficulty tables' 0-based level index.
    int curIndexLevel = 0;
    bool online = false;

    using Filler = std::function<void(AnalyticFacts&)>;
    static inline Filler fromProfile, fromGoal, fromScore, fromMatch, fromDifficulty;

    static AnalyticFacts Read();
};
