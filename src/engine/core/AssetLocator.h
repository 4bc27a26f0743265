#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Where the game's assets/ folder is. The program finds it from where it runs, never through
// a path compiled into it, so a build tree, an install and a package each find their own.
struct AssetLocation {
    std::string dir;    // the folder found; empty when none was
    std::string error;  // why none was found, naming every place looked at
};

class AssetLocator {
  public:
    // In order: `chosen` (--assets), then `fromEnv` (FD_ASSETS), then beside the program
    // (<exeDir>/assets, the build tree), then the installed copy
    // (<exeDir>/../share/flitterdell/assets). A folder given by flag or variable is taken
    // or refused, never passed over for a guess.
    static AssetLocation Locate(const std::string& chosen, const std::string& fromEnv,
                                const std::filesystem::path& exeDir);
    // The same, with FD_ASSETS and this program's folder.
    static AssetLocation LocateForThisProgram(const std::string& chosen);
    // A folder holding the two parts the game reads: data/ and sprites/.
    static bool IsAssetFolder(const std::filesystem::path& dir);
    // The folder of the running program, empty when the system does not say.
    static std::filesystem::path ExecutableDir();
};

}  // namespace engine
