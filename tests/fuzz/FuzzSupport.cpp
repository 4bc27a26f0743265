/*
 * Gives the fuzz targets their folders and files, and one complete engine run on a data folder.
 * Folder names, the assets path and the quiet set-up are worked out once per process and kept in
 * function statics. Each match start, in contrast, begins and ends with an engine shutdown, so
 * that one input does not carry over into the next.
 */
#include "FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "content/MatchScene.h"
#include "core/CreateGroupZone.h"
#include "core/GoalManager.h"
#include "core/HolderBar.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/StateDump.h"
#include "engine/ui/Input.h"
#include "platform/LocalPlayerModelService.h"

using namespace engine;

namespace fs = std::filesystem;

namespace fuzz {

const std::string& Scratch(const std::string& name) {
    // Map entries do not move when others are added, so the references handed out stay valid.
    static std::map<std::string, std::string> made;
    auto it = made.find(name);
    if (it != made.end()) return it->second;
    const fs::path root =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string tmpl = (root / ("fd-fuzz-" + name + "-XXXXXX")).string();
    // mkdtemp replaces the six X in place, which is why it gets the string's own buffer; the path
    // is copied into the map before that string goes.
    const char* dir = mkdtemp(tmpl.data());
    if (!dir) std::abort();
    return made.emplace(name, dir).first->second;
}

void Clear(const std::string& dir) {
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
}

void WriteFile(const std::string& path, std::string_view bytes) {
    // Truncation matters when a short input follows a longer one under the same path.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

void Quiet() {
    static const bool once = [] {
        // The last argument 0 keeps a value already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Debug::SetQuiet(true);
        Application::SetAssetsPath(RealAssets());
        return true;
    }();
    (void)once;
}

const std::string& RealAssets() {
    static const std::string dir = [] {
        // An empty FD_ASSETS counts as unset and leaves the path built into the binary.
        const char* env = std::getenv("FD_ASSETS");
        return std::string(env && *env ? env : FD_TEST_ASSETS);
    }();
    return dir;
}

const std::string& AssetsCopy() {
    static const std::string dir = [] {
        const std::string& to = Scratch("assets");
        fs::copy(RealAssets(), to,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return to;
    }();
    return dir;
}

bool StartMatchOn(const std::string& dataDir) {
    Engine::Shutdown();
    Input::Reset();
    // A fixed seed, so the same input plays out the same way on a rerun.
    Random::InitState(1);
    // Set before the scene loads, because the start reads its files from there.
    Application::SetPersistentDataPath(dataDir);
    // The player-modelling answer comes at once: the start must not wait on a clock.
    PlayerModelService::Install(std::make_unique<LocalPlayerModelService>(0.0f));
    MatchScene::Register();
    SceneManager::LoadScene(MatchScene::kBuildIndex);
    bool up = false;
    // At most 600 frames, 10 simulated seconds; the loop stops at the first frame where all three
    // objects are alive.
    for (int i = 0; i < 600 && !up; ++i) {
        Engine::Frame(1 / 60.0);
        up = HolderBar::IsAlive() && CreateGroupZone::IsAlive() && GoalManager::IsAlive();
    }
    for (int i = 0; up && i < 3; ++i) Engine::Frame(1 / 60.0);
    // The text is thrown away, but producing it matters: nlohmann::json throws on a string that is
    // not valid UTF-8, which brings out bad text taken in from a data file.
    if (up) (void)StateDump::Build().dump();
    // Writes still queued are finished before the shutdown, so they do not land after the caller
    // has cleared the folder for its next input.
    FileWriteQueue::Shared().Flush();
    Engine::Shutdown();
    // The next call registers the scene again and needs an empty registry.
    SceneManager::ClearRegistry();
    return up;
}

}  // namespace fuzz
