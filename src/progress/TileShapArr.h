#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "progress/TilesShape.h"

// The authored shapes of one piece size.
struct TileShapArr {
    std::vector<TilesShape> tilesShapes;
    // A uniformly random member; an empty bucket gives an empty shape.
    const TilesShape& GetRandom() const;
};

// JSON form: {"tilesShapes":[<TilesShape>, ...]}.
void from_json(const nlohmann::json& j, TileShapArr& a);
void to_json(nlohmann::json& j, const TileShapArr& a);
