/*
 * Gathers the data of a simulated match into one SimTables and checks it before any match runs.
 * Load goes through level tables, shapes, discounts, goals, board, starting tiles and score
 * points, and gives up at the first problem it detects, so a half-filled set never reaches the
 * caller. Some tables are parsed here through ReadAsset, the others come from the loaders of the
 * progress and goal classes.
 */
#include "sim/SimTables.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/GoalConfigs.h"
#include "engine/io/JsonUtility.h"
#include "progress/DataFile.h"
#include "progress/DifficultyManager.h"
#include "progress/OccupiedCountConfig.h"
#include "progress/RemoteConfigManager.h"
#include "progress/ScoreManager.h"
#include "progress/TilesShape.h"

using namespace engine;

namespace {

// The difficulty manager's asset index of each simulator table (0 very hard ... 4 very easy).
constexpr int kAssetIndex[kSimTableCount] = {4, 3, 2, 1, 0};

// A failed read becomes a failed JsonResult, so missing files and bad contents share one error
// path, with the asset's path put in front of the message.
template <class T>
bool ReadAsset(const char* path, T& out, std::string* error) {
    std::string err;
    auto doc = JsonUtility::ReadAsset(path, &err);
    JsonResult r = doc ? JsonUtility::FromJson(*doc, out) : JsonResult::Fail(err);
    if (!r && error) *error = std::string(path) + ": " + r.error;
    return r.ok;
}

// Only a wrapper for parsing: Load moves the list out of it and drops the rest.
struct ShapeBuckets {
    std::vector<TileShapArr> tileShapes;
    FD_JSON_FIELDS(tileShapes)
};

}  // namespace

// The names follow the enum's order and the index is not checked, so `t` must be one of the five
// tables. SimReport puts these strings into the CSV and the plot legends.
const char* SimTableName(SimTable t) {
    static constexpr const char* kNames[kSimTableCount] = {"very_easy", "easy", "medium", "hard",
                                                           "very_hard"};
    return kNames[static_cast<int>(t)];
}

std::optional<SimTables> SimTables::Load(std::string* error) {
    SimTables t;
    for (int i = 0; i < kSimTableCount; ++i) {
        // The two orders run opposite ways: simulator table 0, very easy, reads asset 4.
        const char* path = DifficultyManager::kLevelTableAssets[kAssetIndex[i]];
        if (!ReadAsset(path, t.levels[i], error)) return std::nullopt;
        if (t.levels[i].gameStatEntitys.empty()) {
            if (error) *error = std::string(path) + ": no levels";
            return std::nullopt;
        }
    }
    ShapeBuckets buckets;
    if (!ReadAsset(DifficultyManager::kShapesAsset, buckets, error)) return std::nullopt;
    t.shapes = std::move(buckets.tileShapes);
    // Buckets for 1 to 5 tiles must exist and hold a shape; index 4 is the bucket of 5 tiles. The
    // size is tested before the bucket is read, and further buckets are accepted unchecked.
    for (size_t k = 0; k < 5; ++k)
        if (k >= t.shapes.size() || t.shapes[k].tilesShapes.empty()) {
            if (error) *error = "tileShapes.json: no shapes of " + std::to_string(k + 1) + " tiles";
            return std::nullopt;
        }
    LastColorDiscountConfigs discounts;
    if (!ReadAsset(DifficultyManager::kDiscountAsset, discounts, error)) return std::nullopt;
    t.discounts = std::move(discounts.lastColorDiscountConfigs);

    t.goals = GoalConfigs::Load().goalConfigs;
    nlohmann::json shape;
    if (!DataFile::Read("board_shape.json", shape)) {
        if (error) *error = "board_shape.json: missing or not JSON";
        return std::nullopt;
    }
    TilesShape board;
    from_json(shape, board);
    t.board = board.ParseTo2DArrInt();
    if (t.board.rows() < 4 || t.board.cols() < 4) {
        if (error) *error = "board_shape.json: the board needs at least 4 x 4 cells";
        return std::nullopt;
    }
    // The list of entries becomes a map, so a match can look up its starting tiles by key.
    t.occupied = OccupiedCountConfig::ToDictionary(
        OccupiedCountConfig::Load(OccupiedCountConfig::kDefaultFile).occupiedDatas);
    t.matchPoint = ScoreManager::LoadPoints();
    if (t.matchPoint.empty()) {
        if (error) *error = "score_points.json: no points";
        return std::nullopt;
    }
    t.freeRotatePerMatch = RemoteConfigManager::kDefaultFreeRotatePerMatch;
    return t;
}

// The shortest table sets the limit, so an entry index below it exists in all five: sizes 30, 30,
// 28, 30, 30 give 28.
int SimTables::LevelCount() const {
    size_t n = levels[0].gameStatEntitys.size();
    for (const auto& l : levels) n = std::min(n, l.gameStatEntitys.size());
    return static_cast<int>(n);
}
