#include "progress/RowInt.h"

RowInt RowInt::Serialize(const IntGrid& input) {
    RowInt out;
    out.rows.reserve(input.rows());
    for (const auto& row : input.ToRows()) out.rows.push_back(ColInt{row});
    return out;
}

IntGrid RowInt::Deserialize(const RowInt& input) {
    std::vector<std::vector<int>> rows;
    rows.reserve(input.rows.size());
    for (const auto& r : input.rows) rows.push_back(r.cols);
    return IntGrid::FromRows(rows, 0);
}
