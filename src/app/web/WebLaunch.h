#pragma once
#include <string>
#include <vector>

// The page's address query as command-line flags. The address is outside input, so only
// flags that change how the game plays are taken (?seed=7&autoplay&link=...); the ones
// that name files or folders, or run scripts, are not.
namespace WebLaunch {
std::vector<std::string> ArgsFromQuery(const std::string& query);
}
