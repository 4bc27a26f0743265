#include "progress/RowInt.h"

RowInt RowInt::Serialize(const IntGrid& input) {
    RowInt out;
    out.rows.reserve(input.rows());
    for (const auto& row : input.ToRows()) out.rows.push_back(ColInt{row});
    return out;
}

std::optional<IntGrid> RowInt::Deserialize(const RowInt& input, GridBounds bounds) {
    if (input.RowCount() == 0 || input.ColCount() == 0) return IntGrid{};
    if (input.RowCount() > static_cast<size_t>(std::max(bounds.maxRows, 0)) ||
        input.ColCount() > static_cast<size_t>(std::max(bounds.maxCols, 0)))
        return std::nullopt;
    const int rows = static_cast<int>(input.RowCount()), cols = static_cast<int>(input.ColCount());
    IntGrid g(rows, cols, 0);
    for (int r = 0; r < rows; ++r) {
        const std::vector<int>& src = input.rows[r].cols;
        const int n = std::min(static_cast<int>(src.size()), cols);
        for (int c = 0; c < n; ++c) g(r, c) = src[c];
    }
    return g;
}
