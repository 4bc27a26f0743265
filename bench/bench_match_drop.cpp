// One drop on a busy 8 x 8 board of the real match scene: the fit check, placement, flood
// fill, clearing, score, grass, tray refresh, game-over check and save capture, and the
// heap allocations the main thread makes for it once warmed up.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "HeapCounter.h"
#include "SeededProfile.h"
#include "content/MatchScene.h"
#include "core/CreateGroupZone.h"
#include "core/GroupTiles.h"
#include "core/HolderBar.h"
#include "core/InGameState.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/FileWriteQueue.h"
#include "progress/SaveGameManager.h"
#include "progress/ScoreManager.h"

using namespace engine;

namespace {

// The match scene with a board where every cell but three holds a tile, no two equal
// tiles side by side, and grass in the corners. The three free cells in row 3 take a
// straight piece of three that clears itself with the tiles of its value around it.
struct BusyMatch {
    IntGrid busy{8, 8, 0};
    IntGrid straight{1, 3, 1};
    IntGrid single{1, 1, 2};

    BusyMatch() {
        Debug::SetQuiet(true);
        Screen::width = 1080;
        Screen::height = 1920;
        const auto dir = std::filesystem::temp_directory_path() / "fd_bench_match_drop";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Past the tutorial, so the drop is an ordinary one, saved like any other.
        if (!testsupport::SeedPastTutorial(dir.string())) std::abort();
        Application::SetPersistentDataPath(dir.string());
        Random::InitState(1);
        MatchScene::Register();
        SceneManager::LoadScene(MatchScene::kBuildIndex);
        for (int i = 0; i < 5000 && !(HolderBar::IsAlive() && CreateGroupZone::IsAlive() &&
                                      ScoreManager::IsAlive());
             ++i)
            Engine::Frame(1 / 60.0);
        if (!HolderBar::IsAlive()) std::abort();
        Frames(60);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) busy(r, c) = (r + 2 * c) % 4 + 1;
        for (int c = 2; c <= 4; ++c) busy(3, c) = 0;
        for (int r : {0, 7})
            for (int c : {0, 7}) busy(r, c) = -1;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Frame(1 / 60.0);
    }
    // Lays the busy board and deals the tray: the straight piece in slot 0 and, unless
    // `lastPiece`, a single tile in each other slot. With `lastPiece` the drop empties
    // the tray, which deals three new pieces.
    GroupTiles* Prepare(bool lastPiece = false) {
        HolderBar::instance->LayCells(busy);
        const auto& slots = CreateGroupZone::instance->GroupTilesInfo();
        for (GroupTiles* slot : slots) slot->RestartGame();  // tiles go back to the pool
        if (lastPiece)
            CreateGroupZone::instance->CreateGroup({straight});
        else
            CreateGroupZone::instance->CreateGroup({straight, single, single});
        Frames(90);  // tiles of the last drop finish flying and return to their pools
        // The last save has landed, as it has long before a player's next drop.
        FileWriteQueue::Shared().Flush();
        return slots[0];
    }
    // The drop itself, as the released piece runs it.
    static void Drop(GroupTiles* piece) {
        HolderBar* bar = HolderBar::instance;
        const Vector3 cell = bar->HolderComPos(3, 2);
        bar->CheckHoldersBoard(cell + Vector3(-bar->TileXSize() / 2, bar->TileYSize() / 2, 0),
                               piece);
        if (!InGameState::instance->IsDropSuccess()) std::abort();
        InGameState::instance->SetIsEndDrag(true);
        if (ScoreManager::instance->MatchCount() == 0) std::abort();  // it must score
    }
};

BusyMatch& Match() {
    static BusyMatch m;
    return m;
}

void BM_MatchDrop(benchmark::State& state) {
    BusyMatch& m = Match();
    for (auto _ : state) {
        state.PauseTiming();
        ScoreManager::instance->RestartGame();
        GroupTiles* piece = m.Prepare();
        state.ResumeTiming();
        BusyMatch::Drop(piece);
    }
}
BENCHMARK(BM_MatchDrop)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_MatchDropAllocations(benchmark::State& state) {
    BusyMatch& m = Match();
    for (int i = 0; i < 20; ++i) {  // warm the pools, scratch space and caches
        ScoreManager::instance->RestartGame();
        BusyMatch::Drop(m.Prepare(i % 3 == 0));
    }
    long total = 0, drops = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ScoreManager::instance->RestartGame();
        GroupTiles* piece = m.Prepare();
        // A player's drops are a good part of a second apart, the save's write a few
        // milliseconds; back to back, the writer would fall ever further behind and
        // every drop would need a new copy of the match for it.
        FileWriteQueue::Shared().Flush();
        HeapCounter::Start();  // only this (the main) thread's allocations count
        state.ResumeTiming();
        BusyMatch::Drop(piece);
        state.PauseTiming();
        total += HeapCounter::Stop().allocations;
        ++drops;
        state.ResumeTiming();
    }
    state.counters["allocs_per_drop"] = static_cast<double>(total) / static_cast<double>(drops);
    // A drop of the tray's last piece, which deals three new ones.
    long dealing = 0;
    for (int i = 0; i < 10; ++i) {
        ScoreManager::instance->RestartGame();
        GroupTiles* piece = m.Prepare(true);
        HeapCounter::Start();
        BusyMatch::Drop(piece);
        dealing += HeapCounter::Stop().allocations;
    }
    state.counters["allocs_per_dealing_drop"] = static_cast<double>(dealing) / 10;
    // Of which the save of the unfinished match (capture and record snapshot).
    FileWriteQueue::Shared().Flush();
    HeapCounter::Start();
    SaveGameManager::instance->SaveGame();
    state.counters["allocs_of_save"] = static_cast<double>(HeapCounter::Stop().allocations);
}
BENCHMARK(BM_MatchDropAllocations)->Iterations(100);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The scene goes down before the program's statics do.
    Engine::Shutdown();
    return 0;
}
