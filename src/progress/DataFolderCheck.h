#pragma once
#include <string>

// At start: the data folder exists and takes a write. When it does not, one error line
// names the folder and the reason; the game goes on without saving.
bool CheckDataFolder(const std::string& dir);
