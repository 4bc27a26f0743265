#pragma once
#include <optional>
#include <vector>

#include "engine/io/JsonRecord.h"
#include "progress/Grid.h"

// A grid as records the serialiser can hold: one ColInt per row.
struct ColInt {
    std::vector<int> cols;
    FD_JSON_FIELDS(cols)
};

// The largest grid a saved record may ask for.
struct GridBounds {
    int maxRows = 0;
    int maxCols = 0;
};

struct RowInt {
    std::vector<ColInt> rows;

    static RowInt Serialize(const IntGrid& input);
    // The same into `out`. Rows dropped by a smaller grid keep their storage aside for
    // the next larger one, so saving the match again and again costs no heap.
    static void SerializeInto(const IntGrid& input, RowInt& out);
    // Copies that reuse storage the same way; an emptied optional puts its rows aside.
    static void CopyInto(const RowInt& from, RowInt& to);
    static void CopyInto(const std::optional<RowInt>& from, std::optional<RowInt>& to);
    // Holds a RowInt (from storage put aside when there is some) or none.
    static RowInt& Engage(std::optional<RowInt>& slot);
    static void Retire(std::optional<RowInt>& slot);
    // rows × the first row's length (0 × 0 without rows); a shorter row reads as 0 past
    // its end and a longer one is cut, so a damaged file still gives a rectangular grid.
    // Nothing when that size is beyond `bounds`: a file never sizes an allocation itself.
    static std::optional<IntGrid> Deserialize(const RowInt& input, GridBounds bounds);
    static std::optional<IntGrid> Deserialize(const RowInt* input, GridBounds bounds) {
        return input ? Deserialize(*input, bounds) : IntGrid{};
    }
    // Row count and the first row's length, as Deserialize would size the grid.
    size_t RowCount() const { return rows.size(); }
    size_t ColCount() const { return rows.empty() ? 0 : rows[0].cols.size(); }
    FD_JSON_FIELDS(rows)
};
