#pragma once
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <vector>

// A two-dimensional array indexed [row, column]: row 0 at the top, column 0 at the left.
// Board cells and piece cells alike use it.
template <class T>
class Grid {
  public:
    Grid() = default;
    // Throws std::length_error for a negative size or one whose cell count does not fit
    // in memory's index type; callers holding outside sizes check them first.
    Grid(int rows, int cols, T fill = T{})
        : rows_(rows), cols_(cols), data_(CellCount(rows, cols), fill) {}

    // rows × cols, computed without overflow; throws as the constructor does.
    static size_t CellCount(int rows, int cols) {
        if (rows < 0 || cols < 0) throw std::length_error("negative grid size");
        const size_t r = static_cast<size_t>(rows), c = static_cast<size_t>(cols);
        if (c != 0 && r > std::numeric_limits<size_t>::max() / sizeof(T) / c)
            throw std::length_error("grid too large");
        return r * c;
    }

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // A grid without cells (an empty tray slot).
    bool empty() const { return rows_ == 0 || cols_ == 0; }
    bool Contains(int r, int c) const { return r >= 0 && c >= 0 && r < rows_ && c < cols_; }

    T& operator()(int r, int c) {
        assert(Contains(r, c));
        return data_[Index(r, c)];
    }
    const T& operator()(int r, int c) const {
        assert(Contains(r, c));
        return data_[Index(r, c)];
    }
    void Fill(T v) { data_.assign(data_.size(), v); }
    // rows × cols of `fill`, in the storage it already has when that is large enough.
    void Reset(int rows, int cols, T fill = T{}) {
        data_.assign(CellCount(rows, cols), fill);
        rows_ = rows;
        cols_ = cols;
    }
    bool operator==(const Grid&) const = default;

    // Row by row, as nested lists (the state dump and saved grids use this form).
    std::vector<std::vector<T>> ToRows() const {
        std::vector<std::vector<T>> out(rows_, std::vector<T>(cols_));
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c) out[r][c] = (*this)(r, c);
        return out;
    }
    // Rows of unequal length are cut to the first row's length or padded with `pad`.
    // The size comes from the rows themselves: bound outside rows before calling this.
    static Grid FromRows(const std::vector<std::vector<T>>& rows, T pad = T{}) {
        if (rows.empty() || rows[0].empty()) return {};
        constexpr size_t kMaxSide = static_cast<size_t>(std::numeric_limits<int>::max());
        if (rows.size() > kMaxSide || rows[0].size() > kMaxSide)
            throw std::length_error("grid too large");
        Grid g(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()), pad);
        for (int r = 0; r < g.rows_; ++r) {
            const size_t n = std::min(rows[r].size(), static_cast<size_t>(g.cols_));
            for (size_t c = 0; c < n; ++c) g(r, static_cast<int>(c)) = rows[r][c];
        }
        return g;
    }

  private:
    size_t Index(int r, int c) const {
        return static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c);
    }

    int rows_ = 0, cols_ = 0;
    std::vector<T> data_;
};

using IntGrid = Grid<int>;
// std::vector<bool> has no references to hand out, so bool grids store chars.
using BoolGrid = Grid<char>;

// A quarter turn clockwise: cell (r, c) moves to (c, rows - 1 - r).
template <class T>
Grid<T> RotatedClockwise(const Grid<T>& g) {
    Grid<T> out(g.cols(), g.rows());
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) out(c, g.rows() - 1 - r) = g(r, c);
    return out;
}
