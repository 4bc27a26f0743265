/*
 * Plays a plan by cutting it into cells, one per level, table and player, which worker threads
 * claim one at a time. PlayCell plays all matches of its cell and reduces them to one row, stored
 * at the cell's own index. The calling thread plays nothing: it polls the shared counters for
 * progress, then joins the workers. Tables and plan are shared by reference, so they must not
 * change during a run.
 */
#include "sim/SimRunner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using namespace engine;

namespace {

struct Cell {
    int level;
    SimTable table;
    SimPlayer player;
};

// The nesting fixes the order of the result rows. A last level below the first gives an empty
// list.
std::vector<Cell> Cells(const SimPlan& plan) {
    std::vector<Cell> cells;
    for (int l = plan.firstLevel; l <= plan.lastLevel; ++l)
        for (int t = 0; t < kSimTableCount; ++t)
            for (int p = 0; p < kSimPlayerCount; ++p)
                cells.push_back({l, static_cast<SimTable>(t), static_cast<SimPlayer>(p)});
    return cells;
}

// Within a cell only the match index changes, from 0 to matches - 1. `done` may be null.
SimRow PlayCell(const SimTables& tables, const SimPlan& plan, const Cell& cell,
                std::atomic<int>* done) {
    SimRow row;
    row.level = cell.level;
    row.table = cell.table;
    row.player = cell.player;
    row.matches = plan.matches;
    long long wins = 0, drops = 0, score = 0, revives = 0;
    SimMatchSpec spec;
    spec.level = cell.level;
    spec.table = cell.table;
    spec.player = cell.player;
    spec.slipRate = plan.slipRate;
    spec.revivesPerMatch = plan.revivesPerMatch;
    spec.endless = plan.endless;
    std::vector<int> scores;
    // A negative count would turn into a huge unsigned size, hence the clamp.
    scores.reserve(std::max(plan.matches, 0));
    for (int i = 0; i < plan.matches; ++i) {
        spec.index = i;
        const SimMatchResult r = PlaySimMatch(tables, spec);
        scores.push_back(r.score);
        wins += r.won;
        drops += r.drops;
        score += r.score;
        revives += r.revives;
        // Relaxed order is enough because this counter only feeds the progress display; the rows
        // become visible to the caller through join.
        if (done) done->fetch_add(1, std::memory_order_relaxed);
    }
    // Without matches the averages keep their zeros and nothing divides by zero.
    if (plan.matches > 0) {
        const double n = plan.matches;
        row.winRate = wins / n;
        row.meanDrops = drops / n;
        row.meanScore = score / n;
        row.meanRevives = revives / n;
        std::sort(scores.begin(), scores.end());
        const size_t m = scores.size();
        // An even count takes the mean of the two middle scores: 10, 20, 40, 50 gives 30. Dividing
        // by 2.0 keeps a half.
        row.medianScore = m % 2 ? scores[m / 2] : (scores[m / 2 - 1] + scores[m / 2]) / 2.0;
    }
    return row;
}

}  // namespace

// Must agree with Cells, since it is the total that progress counts towards. Levels 1 to 30 with
// 100 matches, five tables and two players make 30,000.
int SimMatchCount(const SimPlan& plan) {
    const int levels = std::max(0, plan.lastLevel - plan.firstLevel + 1);
    return levels * kSimTableCount * kSimPlayerCount * std::max(0, plan.matches);
}

std::vector<SimRow> RunSimulation(const SimTables& tables, const SimPlan& plan, int threads,
                                  const SimProgressFn& progress) {
    const std::vector<Cell> cells = Cells(plan);
    // Sized before the workers start, so they write to separate elements without a lock and
    // nothing reallocates.
    std::vector<SimRow> rows(cells.size());
    // hardware_concurrency may return 0 when the count is unknown.
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // More threads than cells would sit idle; an empty plan still starts one worker, which ends at
    // once.
    threads = std::min<int>(threads, std::max<size_t>(cells.size(), 1));
    // Each worker takes the next cell; each row has one writer, and its place is fixed.
    std::atomic<size_t> next{0};
    std::atomic<int> done{0}, running{threads};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < cells.size();)
            rows[i] = PlayCell(tables, plan, cells[i], &done);
        // Counted down after a worker's last row; at zero the polling loop below ends.
        running.fetch_sub(1);
    };
    std::vector<std::thread> pool;
    for (int k = 0; k < threads; ++k) pool.emplace_back(work);
    const int total = SimMatchCount(plan);
    while (running.load() > 0) {
        if (progress) progress(done.load(std::memory_order_relaxed), total);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (auto& t : pool) t.join();
    // All workers have joined, so this last call reports the full count.
    if (progress) progress(done.load(), total);
    return rows;
}
