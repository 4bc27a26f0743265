#pragma once
#include <cstdint>

#include "sim/SimTables.h"

// The two players the simulator plays with: today's autoplayer, which always takes the
// drop that clears the most, and a weaker one that now and then overlooks it.
enum class SimPlayer { Greedy = 0, Weak };
constexpr int kSimPlayerCount = 2;
const char* SimPlayerName(SimPlayer p);  // "greedy", "weak"

struct SimMatchSpec {
    int level = 1;  // as shown, 1-based
    SimTable table = SimTable::Medium;
    SimPlayer player = SimPlayer::Greedy;
    int index = 0;            // which match of this level, table and player
    float slipRate = 0.35f;   // the weak player's share of overlooked best drops
    int revivesPerMatch = 1;  // the rewarded-video revive, offered once a match
    int maxDrops = 5000;      // a stop for a match that cannot end
    // No goal: the match runs until no piece fits, so its score is what the table lets a
    // player reach (for setting the goal table).
    bool endless = false;
};

struct SimMatchResult {
    bool won = false;
    int drops = 0;
    int score = 0;
    int revives = 0;
    int goal = 0;
};

// The seed of one match, from what it plays and nothing else.
uint32_t SimMatchSeed(const SimMatchSpec& spec);

// Plays one match of the real rules to its end on the calling thread: a fresh board from
// the level's random start, the tray dealt by the level's quotas, the goal drawn from the
// goal table, grass after every scoring drop, the revive when no piece fits. Seeds the
// thread's generator with SimMatchSeed first.
SimMatchResult PlaySimMatch(const SimTables& tables, const SimMatchSpec& spec);
