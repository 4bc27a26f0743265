#pragma once
#include <optional>
#include <string>

namespace engine {

// Finds font files through fontconfig.
namespace FontLocator {
// The file of the best face for family (a fontconfig name like "Quicksand" or "sans-serif").
// exactFamily: only a face of that family counts, not fontconfig's nearest substitute.
std::optional<std::string> Find(const std::string& family, bool bold, bool exactFamily);
// The faces the game's default font is looked for in, best first.
std::optional<std::string> FindDefault();
}  // namespace FontLocator

}  // namespace engine
