/*
 * Turns authored rows of cells into grids and reads or writes them as text or JSON. Rows may
 * differ in length; the grids take their width from the first one.
 */
#include "progress/TilesShape.h"

#include <cstring>
#include <nlohmann/json.hpp>

// Counts every stored cell, including those beyond the first row's width, which the grids leave
// out.
int TilesShape::TrueCount() const {
    int n = 0;
    for (const auto& row : rows)
        for (bool b : row.cols) n += b ? 1 : 0;
    return n;
}

BoolGrid TilesShape::ParseTo2DArr() const {
    // With rows of 3 and 5 columns the grid is 3 wide and the last two cells of the second row are
    // dropped.
    BoolGrid g(RowCount(), ColCount(), 0);
    for (int r = 0; r < g.rows(); ++r) {
        const auto& cols = rows[r].cols;
        // A short row reads as holes rather than running past its end.
        for (int c = 0; c < g.cols() && c < static_cast<int>(cols.size()); ++c)
            g(r, c) = cols[c] ? 1 : 0;
    }
    return g;
}

IntGrid TilesShape::ParseTo2DArrInt() const {
    BoolGrid b = ParseTo2DArr();
    IntGrid g(b.rows(), b.cols(), -1);
    for (int r = 0; r < b.rows(); ++r)
        for (int c = 0; c < b.cols(); ++c) g(r, c) = b(r, c) ? 0 : -1;
    return g;
}

TilesShape TilesShape::FromText(const std::vector<const char*>& lines) {
    TilesShape s;
    for (const char* line : lines) {
        Cols row;
        // A new Cols already holds one false. Without the clear, "##" would become three columns,
        // the first a hole.
        row.cols.clear();
        for (size_t i = 0; i < std::strlen(line); ++i)
            row.cols.push_back(line[i] == '#' || line[i] == 'X' || line[i] == '1');
        s.rows.push_back(std::move(row));
    }
    return s;
}

void from_json(const nlohmann::json& j, TilesShape::Cols& c) {
    // Clearing first means a row without "cols" loads as empty rather than as one hole. Numbers
    // are accepted too: nonzero is a cell.
    c.cols.clear();
    if (j.contains("cols") && j["cols"].is_array())
        for (const auto& v : j["cols"]) c.cols.push_back(v.is_boolean() ? v.get<bool>() : v != 0);
}
void to_json(nlohmann::json& j, const TilesShape::Cols& c) {
    j = nlohmann::json{{"cols", c.cols}};
}
void from_json(const nlohmann::json& j, TilesShape& s) {
    s.rows.clear();
    if (j.contains("rows") && j["rows"].is_array())
        for (const auto& r : j["rows"]) s.rows.push_back(r.get<TilesShape::Cols>());
}
void to_json(nlohmann::json& j, const TilesShape& s) {
    j = nlohmann::json{{"rows", s.rows}};
}
