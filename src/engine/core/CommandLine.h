#pragma once
#include <map>
#include <optional>
#include <string>

namespace engine {

// The parsed command line, readable by any system ("--remote-config", "--link", ...).
// The app owns the list of flags and their help; this only stores what was given.
class CommandLine {
  public:
    static void Set(const std::string& flag, const std::string& value = "");  // flag without "--"
    static bool Has(const std::string& flag);
    static std::optional<std::string> Value(const std::string& flag);
    static void Clear();
};

}  // namespace engine
