/*
 * Draws a random shape from a bucket and converts the bucket to and from JSON. Loading replaces
 * the old contents, and a missing or non-array key leaves it empty.
 */
#include "progress/TileShapArr.h"

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"

using namespace engine;

const TilesShape& TileShapArr::GetRandom() const {
    // Static because the returned reference must outlive the call.
    static const TilesShape kEmpty;
    if (tilesShapes.empty()) return kEmpty;
    return tilesShapes[Random::Range(0, static_cast<int>(tilesShapes.size()))];
}

void from_json(const nlohmann::json& j, TileShapArr& a) {
    a.tilesShapes.clear();
    if (j.contains("tilesShapes") && j["tilesShapes"].is_array())
        for (const auto& s : j["tilesShapes"]) a.tilesShapes.push_back(s.get<TilesShape>());
}
void to_json(nlohmann::json& j, const TileShapArr& a) {
    j = nlohmann::json{{"tilesShapes", a.tilesShapes}};
}
