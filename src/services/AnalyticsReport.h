#pragma once
#include <iostream>
#include <string>

// `flitterdell --analytics-report [DATA_DIR]`: a first look at what the game recorded in
// DATA_DIR/analytics.db (the game's data folder when empty): the events by name with their
// counts, the most recent ones, and what the attribution and social services noted.
// Returns the process exit code.
int RunAnalyticsReport(const std::string& dataDir, std::ostream& out = std::cout,
                       std::ostream& err = std::cerr);
