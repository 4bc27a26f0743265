#pragma once
#include <string>
#include <vector>

// The automatic tests the overlay offers: the input scripts (*.txt, the --script format)
// in <data folder>/scripts, by name.
namespace DevScriptShelf {
std::string FolderIn(const std::string& dataDir);
// File names, sorted; empty when the folder is missing.
std::vector<std::string> List(const std::string& folder);
}  // namespace DevScriptShelf
