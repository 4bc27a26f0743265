#pragma once
#include <cassert>
#include <vector>

// A two-dimensional array indexed [row, column]: row 0 at the top, column 0 at the left.
// Board cells and piece cells alike use it.
template <class T>
class Grid {
  public:
    Grid() = default;
    Grid(int rows, int cols, T fill = T{}) : rows_(rows), cols_(cols), data_(rows * cols, fill) {}

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // A grid without cells (an empty tray slot).
    bool empty() const { return rows_ == 0 || cols_ == 0; }
    bool Contains(int r, int c) const { return r >= 0 && c >= 0 && r < rows_ && c < cols_; }

    T& operator()(int r, int c) {
        assert(Contains(r, c));
        return data_[r * cols_ + c];
    }
    const T& operator()(int r, int c) const {
        assert(Contains(r, c));
        return data_[r * cols_ + c];
    }
    void Fill(T v) { data_.assign(data_.size(), v); }
    bool operator==(const Grid&) const = default;

    // Row by row, as nested lists (the state dump and saved grids use this form).
    std::vector<std::vector<T>> ToRows() const {
        std::vector<std::vector<T>> out(rows_, std::vector<T>(cols_));
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c) out[r][c] = (*this)(r, c);
        return out;
    }
    // Rows of unequal length are cut to the first row's length or padded with `pad`.
    static Grid FromRows(const std::vector<std::vector<T>>& rows, T pad = T{}) {
        if (rows.empty() || rows[0].empty()) return {};
        Grid g(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()), pad);
        for (int r = 0; r < g.rows_; ++r)
            for (int c = 0; c < g.cols_ && c < static_cast<int>(rows[r].size()); ++c)
                g(r, c) = rows[r][c];
        return g;
    }

  private:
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
