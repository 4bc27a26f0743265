#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/io/JsonRecord.h"
#include "progress/BaseUserDataModel.h"
#include "progress/PlayerStats.h"

// The player's profile ("userData.dat").
class UserDataModel : public BaseUserDataModel {
  public:
    static constexpr const char* kSaveTypeName = "UserDataModel";
    static constexpr const char* kFileName = "userData.dat";
    static constexpr int kMax = std::numeric_limits<int>::max();
    static constexpr int kLastLevel = 9999;  // 0-based; the level tables end far earlier
    static constexpr int kLastTutorialStep = 1000;
    static constexpr int64_t kLastTimestamp = 253402300799;  // 9999-12-31, in seconds
    static constexpr float kMaxDpi = 10000;
    static constexpr int kMaxLevelReward = 1000000;
    static constexpr int kMaxRankReward = 1000000;

    int rotateItem = 0;      // rotates owned beyond the match's free ones
    int moveCountTotal = 0;  // drops since the first play
    int tutorialStep = 0;
    int matchCount = 1;  // number of the current match
    bool isSfxOn = true;
    bool isRated = false;
    int gameoverCount = 0;
    bool isVibrateOn = true;
    int coin = 0;
    int level = -1;  // 0-based; -1 before the first level is set
    int losingALvlCount = 0;
    int64_t timeStampStartLvl = 0;  // seconds since 1970-01-01 UTC
    float screenDPI = 0;            // 0 = not yet recorded
    bool isNewMatch = true;
    int playTimeThisMatch = 0;
    // Coins the last cleared level owes: recorded with the level change, paid by the
    // claim, or at the next start when the claim never came.
    int levelRewardOwed = 0;
    // Coins of a rank the last cleared level reached, kept the same way until the rank's
    // popup is claimed; older files have none and read as 0.
    int rankRewardOwed = 0;
    // The hint after a quiet pause; older files have neither and keep these defaults.
    bool isHintOn = true;
    int hintPauseSeconds = 12;
    static constexpr int kMinHintPause = 3, kMaxHintPause = 600;
    // The player's statistics (PlayerStats); older files start them at zero.
    int statLevelsCleared = 0;
    int statMatchesPlayed = 0;
    int statBestScore = 0;
    int statBiggestGroup = 0;
    int statBiggestCombo = 0;
    int statTilesCleared = 0;
    int statRevivesUsed = 0;
    int statRotatesUsed = 0;
    int statDropsInClearedLevels = 0;
    std::vector<PlayerStats::MatchRecord> recentMatches;  // oldest first

    FD_JSON_FIELDS(rotateItem, moveCountTotal, tutorialStep, matchCount, isSfxOn, isRated,
                   gameoverCount, isVibrateOn, coin, level, losingALvlCount, timeStampStartLvl,
                   screenDPI, isNewMatch, playTimeThisMatch, levelRewardOwed, rankRewardOwed,
                   isHintOn, hintPauseSeconds, statLevelsCleared, statMatchesPlayed, statBestScore,
                   statBiggestGroup, statBiggestCombo, statTilesCleared, statRevivesUsed,
                   statRotatesUsed, statDropsInClearedLevels, recentMatches)

    template <class Range>
    void SavedRanges(Range& range) {
        range("rotateItem", rotateItem, 0, kMax);
        range("moveCountTotal", moveCountTotal, 0, kMax);
        range("tutorialStep", tutorialStep, 0, kLastTutorialStep);
        range("matchCount", matchCount, 1, kMax);
        range("gameoverCount", gameoverCount, 0, kMax);
        range("coin", coin, 0, kMax);
        range("level", level, -1, kLastLevel);
        range("losingALvlCount", losingALvlCount, 0, kMax);
        range("timeStampStartLvl", timeStampStartLvl, int64_t{0}, kLastTimestamp);
        range("screenDPI", screenDPI, 0.f, kMaxDpi);
        range("playTimeThisMatch", playTimeThisMatch, 0, kMax);
        range("levelRewardOwed", levelRewardOwed, 0, kMaxLevelReward);
        range("rankRewardOwed", rankRewardOwed, 0, kMaxRankReward);
        range("hintPauseSeconds", hintPauseSeconds, kMinHintPause, kMaxHintPause);
        range("statLevelsCleared", statLevelsCleared, 0, kMax);
        range("statMatchesPlayed", statMatchesPlayed, 0, kMax);
        range("statBestScore", statBestScore, 0, kMax);
        range("statBiggestGroup", statBiggestGroup, 0, kMax);
        range("statBiggestCombo", statBiggestCombo, 0, kMax);
        range("statTilesCleared", statTilesCleared, 0, kMax);
        range("statRevivesUsed", statRevivesUsed, 0, kMax);
        range("statRotatesUsed", statRotatesUsed, 0, kMax);
        range("statDropsInClearedLevels", statDropsInClearedLevels, 0, kMax);
        for (size_t i = 0; i < recentMatches.size(); ++i) {
            const std::string at = "recentMatches[" + std::to_string(i) + "]";
            range(at + ".score", recentMatches[i].score, 0, kMax);
            range(at + ".goal", recentMatches[i].goal, 0, kMax);
        }
    }
};
