/*
 * Reads a level range and runs a simulation from start to finish: load the tables, check the range
 * against them, play the matches, write the reports. A failed stage returns its exit code at once,
 * so no match is played on tables that did not load or for levels past their end. Progress goes to
 * stderr and the summary to stdout.
 */
#include "sim/SimCommand.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/Debug.h"
#include "sim/SimProgressBar.h"
#include "sim/SimReport.h"

using namespace engine;

namespace {

// from_chars takes a minus sign but no space or plus, so "-3" parses and is refused by out >= 1.
// The end check refuses "12x", and a number too big for int sets ec.
bool ParseLevel(std::string_view s, int& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return !s.empty() && r.ec == std::errc() && r.ptr == end && out >= 1;
}

}  // namespace

std::optional<std::pair<int, int>> ParseLevelRange(const std::string& text) {
    const std::string_view t(text);
    int a = 0, b = 0;
    const size_t dash = t.find('-');
    if (dash == std::string_view::npos) {
        if (!ParseLevel(t, a)) return std::nullopt;
        return std::make_pair(a, a);
    }
    // "3-7" gives 3 and 7; "5-" fails on its empty half and "7-3" on b < a.
    if (!ParseLevel(t.substr(0, dash), a) || !ParseLevel(t.substr(dash + 1), b) || b < a)
        return std::nullopt;
    return std::make_pair(a, b);
}

int RunSimulateCommand(const SimPlan& plan, const std::string& outDir) {
    std::string error;
    std::optional<SimTables> tables = SimTables::Load(&error);
    if (!tables) {
        Debug::LogError("simulate: " + error);
        std::fprintf(stderr, "flitterdell: simulate: %s\n", error.c_str());
        return 1;
    }
    if (plan.lastLevel > tables->LevelCount()) {
        std::fprintf(stderr, "flitterdell: --levels goes past the tables' %d levels\n",
                     tables->LevelCount());
        return 2;
    }
    // hardware_concurrency may return 0 when the count is unknown.
    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::printf("Simulating levels %d-%d: %d matches per level, table and player on %d threads\n",
                plan.firstLevel, plan.lastLevel, plan.matches, threads);
    // Flushed so that this line appears before the bar starts drawing on stderr.
    std::fflush(stdout);
    SimProgressBar bar(stderr);
    const auto start = std::chrono::steady_clock::now();
    std::vector<SimRow> rows = RunSimulation(
        *tables, plan, threads, [&bar](int done, int total) { bar.Update(done, total); });
    bar.Finish();
    // Taken before the reports are written, so the rate leaves out the file writing.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::vector<std::string> written;
    if (!SimReport::WriteAll(rows, outDir, &error, &written)) {
        Debug::LogError("simulate: " + error);
        std::fprintf(stderr, "flitterdell: simulate: %s\n", error.c_str());
        return 1;
    }
    const int matches = SimMatchCount(plan);
    std::printf("%d matches in %.2f s (%.0f matches/s on %d threads)\n", matches, seconds,
                seconds > 0 ? matches / seconds : 0.0, threads);
    for (const std::string& f : written) std::printf("wrote %s\n", f.c_str());
    return 0;
}
