/*
 * Finds the assets folder by trying sources in order and returns either a path or an error text,
 * never both. An explicit flag or the environment variable settles the matter at once; otherwise
 * two places relative to the executable are tested for the expected subfolders.
 */
#include "engine/core/AssetLocator.h"

#include <cstdlib>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

AssetLocation Given(const std::string& dir, const char* what) {
    if (AssetLocator::IsAssetFolder(dir)) return {dir, ""};
    return {"", std::string(what) + " '" + dir + "' holds no data/ and sprites/ folders"};
}

}  // namespace

bool AssetLocator::IsAssetFolder(const fs::path& dir) {
    std::error_code ec;
    // An empty path is refused first, since joining it with "data" would test the working
    // directory instead. The error_code overloads make an unreadable folder count as no match, not
    // an exception.
    return !dir.empty() && fs::is_directory(dir / "data", ec) &&
           fs::is_directory(dir / "sprites", ec);
}

AssetLocation AssetLocator::Locate(const std::string& chosen, const std::string& fromEnv,
                                   const fs::path& exeDir) {
    if (!chosen.empty()) return Given(chosen, "--assets");
    if (!fromEnv.empty()) return Given(fromEnv, "FD_ASSETS");
    if (exeDir.empty())
        return {"", "the program's folder is unknown; pass --assets DIR or set FD_ASSETS"};
    // The build tree, then the install layout the build names (CMakeLists.txt).
    std::vector<fs::path> candidates = {exeDir / "assets", exeDir / FD_INSTALLED_ASSETS_FROM_BIN};
    std::string looked;
    for (const fs::path& c : candidates) {
        // Folds ".." by text alone, so /opt/game/bin/../share becomes /opt/game/share in the
        // result and the error message.
        fs::path dir = c.lexically_normal();
        if (IsAssetFolder(dir)) return {dir.string(), ""};
        looked += (looked.empty() ? "" : ", ") + dir.string();
    }
    return {"",
            "no game assets found (looked in " + looked + "); pass --assets DIR or set FD_ASSETS"};
}

AssetLocation AssetLocator::LocateForThisProgram(const std::string& chosen) {
    const char* env = std::getenv("FD_ASSETS");
    // An unset variable becomes "", which Locate treats the same as one set to nothing.
    return Locate(chosen, env ? env : "", ExecutableDir());
}

fs::path AssetLocator::ExecutableDir() {
    std::error_code ec;
    // This link is Linux's; where it cannot be read the path comes back empty, and Locate reports
    // the folder as unknown.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace engine
