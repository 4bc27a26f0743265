/*
 * Turns simulation rows into CSV text and hand-built SVG line plots, then saves them in one
 * folder. Csv and Plot only build strings; WriteAll is the one that touches the disk. Plot passes
 * over the rows first to find the level range and the axis top, then once per table to collect
 * that table's points. The rows are never sorted here, so their order shows in the output.
 */
#include "sim/SimReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;

namespace SimReport {

namespace {

// From green (very easy) to deep red (very hard), so the order reads at a glance.
constexpr const char* kTableColours[kSimTableCount] = {"#2e9e44", "#8cbf26", "#e0b000", "#e8671c",
                                                       "#b3132b"};
// Canvas size and margins in SVG units. They leave a plot area of 960 - 70 - 170 = 720 by 540 - 50
// - 60 = 430; the wide right margin holds the legend.
constexpr double kW = 960, kH = 540, kLeft = 70, kRight = 170, kTop = 50, kBottom = 60;

// The win rate is scaled from 0..1 to percent to match the 0..100 axis that Plot sets up.
double Value(const SimRow& r, Metric m) {
    return m == Metric::WinRate ? r.winRate * 100 : r.meanDrops;
}

// Fixed-point text with `digits` decimals; snprintf cuts a longer result to 47 characters instead
// of overrunning the buffer.
std::string Fixed(double v, int digits) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// A round step for about `ticks` grid lines up to `top`.
double NiceStep(double top, int ticks) {
    // The floor keeps log10 away from zero.
    const double raw = std::max(top / ticks, 1e-9);
    // p is the power of ten at or below the raw step. For top 37 and 5 ticks, raw is 7.4 and p is
    // 1, so the first factor that reaches it is 10 and the step is 10; for top 100, raw is 20, p
    // is 10 and the step is 20.
    const double p = std::pow(10, std::floor(std::log10(raw)));
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (f * p >= raw) return f * p;
    // Reached only if rounding leaves 10 * p just short of raw.
    return 10 * p;
}

}  // namespace

// One line per row in the order given. Names go in unquoted, so they must stay free of commas and
// quotes.
std::string Csv(const std::vector<SimRow>& rows) {
    std::string out =
        "level,table,player,win_rate,mean_drops,mean_score,mean_revives,median_score\n";
    for (const SimRow& r : rows) {
        out += std::to_string(r.level) + "," + SimTableName(r.table) + "," +
               SimPlayerName(r.player) + "," + Fixed(r.winRate, 4) + "," + Fixed(r.meanDrops, 2) +
               "," + Fixed(r.meanScore, 2) + "," + Fixed(r.meanRevives, 3) + "," +
               Fixed(r.medianScore, 1) + "\n";
    }
    return out;
}

// Each polyline joins its points in row order, so a table's rows must come by rising level, as
// RunSimulation delivers them.
std::string Plot(const std::vector<SimRow>& rows, SimPlayer player, Metric metric) {
    int first = 0, last = 0;
    // Win rate keeps a fixed 0..100 axis, so plots of different players compare directly; the
    // drops axis grows to the player's largest mean over all tables.
    double top = metric == Metric::WinRate ? 100 : 0;
    bool any = false;
    for (const SimRow& r : rows) {
        if (r.player != player) continue;
        // Until a row matches, first and last hold no real level; `any` makes the first match set
        // both instead of comparing with 0.
        first = any ? std::min(first, r.level) : r.level;
        last = any ? std::max(last, r.level) : r.level;
        if (metric == Metric::MeanDrops) top = std::max(top, r.meanDrops);
        any = true;
    }
    const double step = NiceStep(top > 0 ? top : 1, 5);
    // Rounds the top up to whole steps so the last grid line meets the frame: 37 with step 10
    // becomes 40. A top of zero counts as 1, which keeps y() from dividing by zero.
    top = std::max(step, std::ceil((top > 0 ? top : 1) / step) * step);
    const double plotW = kW - kLeft - kRight, plotH = kH - kTop - kBottom;
    // A single level has no range to divide by, so it sits in the middle of the plot.
    auto x = [&](int level) {
        return kLeft + (last > first ? (level - first) * plotW / (last - first) : plotW / 2);
    };
    // SVG y grows downwards: value 0 lands at 480, the bottom edge, and the top value at 50.
    auto y = [&](double v) { return kTop + plotH - v / top * plotH; };

    std::ostringstream s;
    const char* what = metric == Metric::WinRate ? "Win rate (%)" : "Mean drops per match";
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kW << "\" height=\"" << kH
      << "\" viewBox=\"0 0 " << kW << " " << kH << "\" font-family=\"sans-serif\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
      << "<text x=\"" << kLeft << "\" y=\"30\" font-size=\"18\" font-weight=\"bold\">" << what
      << " per level, " << SimPlayerName(player) << " player</text>\n";
    // Grid and axes.
    for (double v = 0; v <= top + 1e-9; v += step) {
        // The small margin in the loop's bound keeps the topmost line when repeated adding drifts
        // slightly above top.
        s << "<line x1=\"" << kLeft << "\" y1=\"" << Fixed(y(v), 1) << "\" x2=\"" << kLeft + plotW
          << "\" y2=\"" << Fixed(y(v), 1) << "\" stroke=\"#dddddd\"/>\n"
          << "<text x=\"" << kLeft - 8 << "\" y=\"" << Fixed(y(v) + 4, 1)
          << "\" font-size=\"12\" text-anchor=\"end\">" << Fixed(v, step < 1 ? 1 : 0)
          << "</text>\n";
    }
    const int span = std::max(1, last - first);
    // Thins the level labels on long ranges: levels 1 to 30 span 29, so the step is 5 and the
    // labels read 1, 5, 10 and so on up to 30.
    const int levelStep = span <= 15 ? 1 : span <= 40 ? 5 : span <= 100 ? 10 : 25;
    for (int l = first; any && l <= last; ++l) {
        if (l != first && l % levelStep != 0 && l != last) continue;
        s << "<text x=\"" << Fixed(x(l), 1) << "\" y=\"" << kTop + plotH + 18
          << "\" font-size=\"12\" text-anchor=\"middle\">" << l << "</text>\n";
    }
    s << "<text x=\"" << kLeft + plotW / 2 << "\" y=\"" << kH - 15
      << "\" font-size=\"14\" text-anchor=\"middle\">level</text>\n"
      << "<rect x=\"" << kLeft << "\" y=\"" << kTop << "\" width=\"" << plotW << "\" height=\""
      << plotH << "\" fill=\"none\" stroke=\"#444444\"/>\n";
    // One line per table, friendliest first, with its legend entry.
    for (int t = 0; t < kSimTableCount; ++t) {
        std::string points;
        for (const SimRow& r : rows) {
            if (r.player != player || static_cast<int>(r.table) != t) continue;
            points += Fixed(x(r.level), 1) + "," + Fixed(y(Value(r, metric)), 1) + " ";
        }
        // A table without rows for this player still gets an empty polyline and its legend entry,
        // so legend positions stay the same in every plot.
        s << "<polyline fill=\"none\" stroke-width=\"2.5\" stroke=\"" << kTableColours[t]
          << "\" points=\"" << points << "\"/>\n";
        const double ly = kTop + 20 + t * 24;
        s << "<line x1=\"" << kW - kRight + 20 << "\" y1=\"" << ly << "\" x2=\"" << kW - kRight + 50
          << "\" y2=\"" << ly << "\" stroke-width=\"3\" stroke=\"" << kTableColours[t] << "\"/>\n"
          << "<text x=\"" << kW - kRight + 58 << "\" y=\"" << ly + 4 << "\" font-size=\"13\">"
          << SimTableName(static_cast<SimTable>(t)) << "</text>\n";
    }
    s << "</svg>\n";
    return s.str();
}

bool WriteAll(const std::vector<SimRow>& rows, const std::string& dir, std::string* error,
              std::vector<std::string>* written) {
    // The error_code overload reports failure without throwing; a folder that already exists is no
    // error.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        if (error) *error = dir + ": " + ec.message();
        return false;
    }
    auto write = [&](const std::string& name, const std::string& text) {
        const std::string path = (std::filesystem::path(dir) / name).string();
        // Binary mode keeps the line ends as "\n" on every platform, and trunc replaces the file
        // of an earlier run.
        std::ofstream f(path, std::ios::trunc | std::ios::binary);
        f << text;
        // A failed open is caught here too, since the stream is then already in its failed state.
        if (!f) {
            if (error) *error = "cannot write " + path;
            return false;
        }
        // Paths are added only after a write succeeds, so after a failure the list names the files
        // finished before it; those stay on disk.
        if (written) written->push_back(path);
        return true;
    };
    if (!write("simulation.csv", Csv(rows))) return false;
    for (int p = 0; p < kSimPlayerCount; ++p) {
        const SimPlayer player = static_cast<SimPlayer>(p);
        const std::string name = SimPlayerName(player);
        if (!write("win_rate_" + name + ".svg", Plot(rows, player, Metric::WinRate)) ||
            !write("drops_" + name + ".svg", Plot(rows, player, Metric::MeanDrops)))
            return false;
    }
    return true;
}

}  // namespace SimReport
