#pragma once
#include <functional>
#include <vector>

#include "sim/SimMatch.h"

// What to simulate: every level of the range with every table and both players, `matches`
// matches each.
struct SimPlan {
    int firstLevel = 1, lastLevel = 30;
    int matches = 100;
    float slipRate = 0.35f;
    int revivesPerMatch = 1;
    bool endless = false;  // play every match until no piece fits, goals ignored
};

// The figures of one level, table and player.
struct SimRow {
    int level = 0;
    SimTable table = SimTable::Medium;
    SimPlayer player = SimPlayer::Greedy;
    int matches = 0;
    double winRate = 0;  // 0..1
    double meanDrops = 0;
    double meanScore = 0;
    double medianScore = 0;
    double meanRevives = 0;
};

// Plays the plan on `threads` worker threads (0: one per core the machine reports). Every
// match seeds its own generator, so the rows do not depend on the thread count. While the
// workers play, the calling thread calls progress(matches done, matches in all) a few
// times a second, and once at the end. Rows come level by level, then table, then player.
using SimProgressFn = std::function<void(int done, int total)>;
std::vector<SimRow> RunSimulation(const SimTables& tables, const SimPlan& plan, int threads = 0,
                                  const SimProgressFn& progress = nullptr);

// Total matches of a plan.
int SimMatchCount(const SimPlan& plan);
