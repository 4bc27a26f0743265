// Simulated matches per second on one core: the balancing simulator's match, greedy and
// weak players, over the levels of a full run (the figure is per core: the simulator
// runs one such loop per core).
#include <benchmark/benchmark.h>

#include "sim/SimMatch.h"
#include "sim/SimTables.h"

using namespace engine;

namespace {

const SimTables& Tables() {
    static const SimTables t = *SimTables::Load(nullptr);
    return t;
}

void BM_SimMatch(benchmark::State& state) {
    const SimTables& tables = Tables();
    SimMatchSpec spec;
    spec.player = static_cast<SimPlayer>(state.range(0));
    int i = 0;
    long long drops = 0;
    for (auto _ : state) {
        spec.level = 1 + i % 30;
        spec.table = static_cast<SimTable>(i / 30 % kSimTableCount);
        spec.index = i++;
        const SimMatchResult r = PlaySimMatch(tables, spec);
        drops += r.drops;
        benchmark::DoNotOptimize(r);
    }
    state.counters["matches/s/core"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drops/match"] =
        state.iterations() ? static_cast<double>(drops) / state.iterations() : 0;
    state.SetLabel(SimPlayerName(spec.player));
}
BENCHMARK(BM_SimMatch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
