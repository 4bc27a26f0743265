#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "progress/Grid.h"

// An authored shape: the board's cells and every piece's tiles. `true` marks a cell,
// `false` a hole. Columns are counted from the first row.
struct TilesShape {
    struct Cols {
        std::vector<bool> cols{false};
    };
    std::vector<Cols> rows;

    int RowCount() const { return static_cast<int>(rows.size()); }
    int ColCount() const { return rows.empty() ? 0 : static_cast<int>(rows[0].cols.size()); }
    int TrueCount() const;

    BoolGrid ParseTo2DArr() const;
    // true -> 0 (empty cell), false -> -1 (cannot hold a tile).
    IntGrid ParseTo2DArrInt() const;

    // Authoring aid: a shape from text rows, '#' (or 'X', '1') for a cell, anything else a hole.
    static TilesShape FromText(const std::vector<const char*>& lines);
};

// JSON form: {"rows":[{"cols":[true,false,...]}, ...]}.
void from_json(const nlohmann::json& j, TilesShape& s);
void to_json(nlohmann::json& j, const TilesShape& s);
void from_json(const nlohmann::json& j, TilesShape::Cols& c);
void to_json(nlohmann::json& j, const TilesShape::Cols& c);
