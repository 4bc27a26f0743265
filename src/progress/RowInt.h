#pragma once
#include <vector>

#include "core/Grid.h"
#include "engine/io/JsonRecord.h"

// A grid as records the serialiser can hold: one ColInt per row.
struct ColInt {
    std::vector<int> cols;
    FD_JSON_FIELDS(cols)
};

struct RowInt {
    std::vector<ColInt> rows;

    static RowInt Serialize(const IntGrid& input);
    // rows × the first row's length (0 × 0 without rows); a shorter row reads as 0 past
    // its end and a longer one is cut, so a damaged file still gives a rectangular grid.
    static IntGrid Deserialize(const RowInt& input);
    static IntGrid Deserialize(const RowInt* input) {
        return input ? Deserialize(*input) : IntGrid{};
    }
    FD_JSON_FIELDS(rows)
};
