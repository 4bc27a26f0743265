#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/io/JsonRecord.h"

class UserDataModel;

// The player's own figures, kept in the profile (the analytics store is pruned, these
// are not): what one drop and one finished match add, and the summary the statistics
// popup and `--stats` show.
namespace PlayerStats {

// One finished match, for the chart of the last ones.
struct MatchRecord {
    int score = 0;
    int goal = 0;
    bool cleared = false;
    FD_JSON_FIELDS(score, goal, cleared)
};
constexpr int kRecentMatches = 30;

struct Summary {
    int levelsCleared = 0;
    int matchesPlayed = 0;
    int bestScore = 0;
    int biggestGroup = 0;
    int biggestCombo = 0;
    int tilesCleared = 0;
    int revivesUsed = 0;
    int rotatesUsed = 0;
    double averageDropsPerLevel = 0;  // over cleared levels; 0 before the first
    std::vector<MatchRecord> recent;  // oldest first, at most kRecentMatches
};

// A drop that cleared `groups` groups, the largest of `largestGroup` tiles, `tiles` in all.
void AddDrop(UserDataModel& m, int groups, int largestGroup, int tiles);
// A match that ended (cleared, lost or left) after `drops` drops.
void AddMatch(UserDataModel& m, const MatchRecord& match, int drops, int revives, int rotates);
Summary Summarize(const UserDataModel& m);
// The figures as the popup and the terminal show them: caption and value, in order.
std::vector<std::pair<std::string, std::string>> Lines(const Summary& s);

}  // namespace PlayerStats
