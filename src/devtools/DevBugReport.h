#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

// The bug-report form's send: a new folder under <data folder>/reports, named by the UTC
// time (with -2, -3, ... when that name is taken), holding report.txt (the player's text
// and where the game stood), state.json (the state dump) and screenshot.png.
struct DevBugReportResult {
    bool ok = false;
    std::string folder;
    std::string error;  // what failed; the files written before it stay
};

DevBugReportResult WriteBugReport(const std::string& dataDir, const std::string& text,
                                  const nlohmann::json& state,
                                  const std::function<bool(const std::string&)>& screenshot,
                                  int64_t nowUtcSeconds);
