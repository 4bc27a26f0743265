#pragma once
#include <iostream>
#include <string>

// `flitterdell --stats [DIR]`: the player's statistics from the profile in DIR, as the
// statistics popup shows them. Reads only; 1 when the profile cannot be read.
int RunStatsReport(const std::string& dataDir, std::ostream& out = std::cout,
                   std::ostream& err = std::cerr);
