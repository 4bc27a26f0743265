#pragma once
#include <string>
#include <vector>

#include "sim/SimRunner.h"

// The simulator's outputs: one CSV of every row, and per player an SVG line plot of win
// rate and one of mean drops per level, a line per table.
namespace SimReport {

std::string Csv(const std::vector<SimRow>& rows);

enum class Metric { WinRate, MeanDrops };
std::string Plot(const std::vector<SimRow>& rows, SimPlayer player, Metric metric);

// Writes simulation.csv and the four plots into `dir` (made if missing). False, with the
// file that failed in *error, when one cannot be written.
bool WriteAll(const std::vector<SimRow>& rows, const std::string& dir, std::string* error,
              std::vector<std::string>* written = nullptr);

}  // namespace SimReport
