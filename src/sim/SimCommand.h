#pragma once
#include <optional>
#include <string>

#include "sim/SimRunner.h"

// "A-B" (both included) or a single level "A", levels counted from 1; none when the text
// is not that or the range is empty.
std::optional<std::pair<int, int>> ParseLevelRange(const std::string& text);

// flitterdell --simulate: plays the plan headless on every core, writes the CSV and the
// plots into outDir and prints where they went. Exit code: 0 done, 1 the tables or an
// output file failed, 2 a level range beyond the tables.
int RunSimulateCommand(const SimPlan& plan, const std::string& outDir);
