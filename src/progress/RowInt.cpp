/*
 * Converts grids to row records and back, and recycles the vectors involved so that repeated
 * captures reuse memory. SizeRows moves rows between a record and the spare pool, Retire also
 * parks the emptied record, and Engage takes one back. The pools are thread_local, so storage
 * parked on one thread is reused on that thread.
 */
#include "progress/RowInt.h"

using namespace engine;

RowInt RowInt::Serialize(const IntGrid& input) {
    RowInt out;
    SerializeInto(input, out);
    return out;
}

namespace {
// Storage of rows and grids put aside (main thread: saves are captured there).
thread_local std::vector<std::vector<int>> spareRows;
thread_local std::vector<RowInt> spareGrids;

// A recycled row still has its old length and values, so the caller must size or assign every row
// afterwards, as SerializeInto and CopyInto do.
void SizeRows(RowInt& out, size_t rows) {
    while (out.rows.size() > rows) {
        spareRows.push_back(std::move(out.rows.back().cols));
        out.rows.pop_back();
    }
    while (out.rows.size() < rows) {
        out.rows.emplace_back();
        if (!spareRows.empty()) {
            out.rows.back().cols = std::move(spareRows.back());
            spareRows.pop_back();
        }
    }
}
}  // namespace

void RowInt::SerializeInto(const IntGrid& input, RowInt& out) {
    SizeRows(out, static_cast<size_t>(input.rows()));
    for (int r = 0; r < input.rows(); ++r) {
        std::vector<int>& cols = out.rows[static_cast<size_t>(r)].cols;
        cols.resize(static_cast<size_t>(input.cols()));
        for (int c = 0; c < input.cols(); ++c) cols[static_cast<size_t>(c)] = input(r, c);
    }
}

void RowInt::CopyInto(const RowInt& from, RowInt& to) {
    SizeRows(to, from.rows.size());
    for (size_t r = 0; r < from.rows.size(); ++r) to.rows[r].cols = from.rows[r].cols;
}

void RowInt::CopyInto(const std::optional<RowInt>& from, std::optional<RowInt>& to) {
    if (from)
        CopyInto(*from, Engage(to));
    else
        Retire(to);
}

// A slot that already holds a record keeps its contents, while one from the pool has no rows, so
// callers overwrite the result.
RowInt& RowInt::Engage(std::optional<RowInt>& slot) {
    if (!slot) {
        if (spareGrids.empty()) {
            slot.emplace();
        } else {
            slot.emplace(std::move(spareGrids.back()));
            spareGrids.pop_back();
        }
    }
    return *slot;
}

void RowInt::Retire(std::optional<RowInt>& slot) {
    if (!slot) return;
    // Rows go to their own pool first, so any record can reuse them later.
    SizeRows(*slot, 0);
    spareGrids.push_back(std::move(*slot));
    slot.reset();
}

std::optional<IntGrid> RowInt::Deserialize(const RowInt& input, GridBounds bounds) {
    if (input.RowCount() == 0 || input.ColCount() == 0) return IntGrid{};
    // A negative bound counts as 0; cast directly to size_t it would become huge and let any size
    // through.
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
