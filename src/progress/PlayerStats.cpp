/*
 * Keeps the player's lifetime figures in UserDataModel and turns them into display text. AddDrop
 * and AddMatch change the model in memory, where records go through std::max and so never fall,
 * while negative amounts count as zero. Summarize copies the figures into a Summary, and Lines
 * formats that without looking at the model again.
 */
#include "progress/PlayerStats.h"

#include <algorithm>
#include <cstdio>

#include "progress/Saturating.h"
#include "progress/UserDataModel.h"

using namespace engine;

namespace PlayerStats {

void AddDrop(UserDataModel& m, int groups, int largestGroup, int tiles) {
    // A drop that cleared no group changes nothing, not even the tile total.
    if (groups <= 0) return;
    m.statBiggestGroup = std::max(m.statBiggestGroup, largestGroup);
    // One group is no combo: the combo counts groups from two.
    if (groups >= 2) m.statBiggestCombo = std::max(m.statBiggestCombo, groups);
    m.statTilesCleared = SaturatingAdd(m.statTilesCleared, std::max(tiles, 0));
}

void AddMatch(UserDataModel& m, const MatchRecord& match, int drops, int revives, int rotates) {
    m.statMatchesPlayed = SaturatingAdd(m.statMatchesPlayed, 1);
    m.statBestScore = std::max(m.statBestScore, match.score);
    m.statRevivesUsed = SaturatingAdd(m.statRevivesUsed, std::max(revives, 0));
    m.statRotatesUsed = SaturatingAdd(m.statRotatesUsed, std::max(rotates, 0));
    // Drops of lost or abandoned matches stay out, so the average divides like by like: clears of
    // 10 and 15 drops plus a loss after 40 give 25 / 2 = 12.5.
    if (match.cleared) {
        m.statLevelsCleared = SaturatingAdd(m.statLevelsCleared, 1);
        m.statDropsInClearedLevels = SaturatingAdd(m.statDropsInClearedLevels, std::max(drops, 0));
    }
    m.recentMatches.push_back(match);
    // The cast comes before the subtraction because an unsigned size below kRecentMatches would
    // wrap to a huge number. With 31 matches extra is 1, and the oldest, at the front, goes.
    const auto extra = static_cast<int>(m.recentMatches.size()) - kRecentMatches;
    if (extra > 0) m.recentMatches.erase(m.recentMatches.begin(), m.recentMatches.begin() + extra);
}

Summary Summarize(const UserDataModel& m) {
    Summary s;
    s.levelsCleared = m.statLevelsCleared;
    s.matchesPlayed = m.statMatchesPlayed;
    s.bestScore = m.statBestScore;
    s.biggestGroup = m.statBiggestGroup;
    s.biggestCombo = m.statBiggestCombo;
    s.tilesCleared = m.statTilesCleared;
    s.revivesUsed = m.statRevivesUsed;
    s.rotatesUsed = m.statRotatesUsed;
    if (m.statLevelsCleared > 0)
        s.averageDropsPerLevel =
            static_cast<double>(m.statDropsInClearedLevels) / m.statLevelsCleared;
    // Taking the smaller count keeps the start iterator inside a short list and limits a longer
    // one to its newest entries.
    const size_t n = m.recentMatches.size(), keep = std::min<size_t>(n, kRecentMatches);
    s.recent.assign(m.recentMatches.end() - static_cast<std::ptrdiff_t>(keep),
                    m.recentMatches.end());
    return s;
}

std::vector<std::pair<std::string, std::string>> Lines(const Summary& s) {
    char avg[32];
    // A dash tells "no level cleared yet" from a real average of 0.0.
    if (s.levelsCleared > 0)
        std::snprintf(avg, sizeof avg, "%.1f", s.averageDropsPerLevel);
    else
        std::snprintf(avg, sizeof avg, "-");
    return {{"Levels cleared", std::to_string(s.levelsCleared)},
            {"Matches played", std::to_string(s.matchesPlayed)},
            {"Best score", std::to_string(s.bestScore)},
            {"Biggest group", std::to_string(s.biggestGroup)},
            {"Biggest combo", s.biggestCombo > 0 ? "x" + std::to_string(s.biggestCombo) : "-"},
            {"Tiles cleared", std::to_string(s.tilesCleared)},
            {"Revives used", std::to_string(s.revivesUsed)},
            {"Rotates used", std::to_string(s.rotatesUsed)},
            {"Drops per level", avg}};
}

}  // namespace PlayerStats
