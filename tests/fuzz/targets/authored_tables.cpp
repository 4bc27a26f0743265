// The authored tables in assets/data, as a start reads them: byte 0 picks a table, the
// rest takes its place in a copy of the assets, and the match scene starts on that copy
// (a table the game cannot use must fall back, never stop the start); the balancing
// simulator's loader reads the same tables.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../FuzzSupport.h"
#include "engine/core/Application.h"
#include "sim/SimTables.h"

using namespace engine;

namespace {
constexpr const char* kTables[] = {
    "board_shape.json",      "butterfly_effect.json", "gameStatEasy.json",
    "gameStatHard.json",     "gameStatMedium.json",   "gameStatVeryEasy.json",
    "gameStatVeryHard.json", "goal_table.json",       "lastColorDiscountConfigs.json",
    "puConfigs.json",        "rank_table.json",       "remoteConfigDefaults.json",
    "rotate_count_up.json",  "score_points.json",     "starting_tiles.json",
    "tileShapes.json",       "tile_theme.json",
};
constexpr size_t kTableCount = sizeof kTables / sizeof kTables[0];

std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (size < 1) return 0;
    const std::string table = kTables[data[0] % kTableCount];
    const std::string& assets = fuzz::AssetsCopy();
    const std::string path = assets + "/data/" + table;
    const std::string original = Read(fuzz::RealAssets() + "/data/" + table);
    fuzz::WriteFile(path, fuzz::AsText(data + 1, size - 1));
    Application::SetAssetsPath(assets);
    std::string why;
    (void)SimTables::Load(&why);
    const std::string& dir = fuzz::Scratch("tables");
    fuzz::Clear(dir);
    const bool up = fuzz::StartMatchOn(dir);
    fuzz::WriteFile(path, original);
    Application::SetAssetsPath(fuzz::RealAssets());
    if (!up) std::abort();  // a bad table must never stop a start
    return 0;
}
