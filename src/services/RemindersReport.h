#pragma once
#include <iostream>
#include <string>

// `flitterdell --reminders [DATA_DIR]`: the reminders the desktop keeps in DATA_DIR (the
// game's data folder when empty): what is scheduled, and what fell due and is still on show.
// Returns the process exit code.
int RunRemindersReport(const std::string& dataDir, std::ostream& out = std::cout,
                       std::ostream& err = std::cerr);
