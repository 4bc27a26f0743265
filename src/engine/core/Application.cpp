/*
 * Holds the process-wide application and screen state in file-local variables that the platform
 * layer and tests set and the rest of the program reads. Most calls just store or return a value;
 * pause and size changes also run listeners, synchronously, on the calling thread. The assets
 * folder is the one value worked out on demand, from an explicit setting or a search.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/core/AssetLocator.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {
std::string dataPath = ".";
std::string versionText = FD_VERSION;
std::function<bool(const std::string&)> urlHandler;
NetworkReachability reach = NetworkReachability::ReachableViaLocalAreaNetwork;
RuntimePlatform plat = RuntimePlatform::LinuxPlayer;
bool paused = false;
bool quit = false;
// Callbacks by id; a notice runs over a copy, so a listener may add or remove listeners.
template <class... Args>
struct Listeners {
    int next = 1;
    std::map<int, std::function<void(Args...)>> fns;
    // Ids count up from 1 and are not reused, and the map is ordered by id, so listeners run in
    // the order they were added.
    int Add(std::function<void(Args...)> fn) {
        fns[next] = std::move(fn);
        return next++;
    }
    void Remove(int id) { fns.erase(id); }
    void Notify(Args... args) {
        auto copy = fns;
        // The live map is checked before each call, so a listener removed by an earlier one in the
        // same notice is skipped, while one added during it waits for the next.
        for (auto& [id, fn] : copy)
            if (fns.count(id)) fn(args...);
    }
};
Listeners<bool> pauseListeners;
Listeners<> sizeListeners;
bool safeSet = false;
Rect safe{};
std::string assetsDir;
}  // namespace

std::string Application::persistentDataPath() {
    return dataPath;
}
void Application::SetPersistentDataPath(const std::string& dir) {
    dataPath = dir;
    std::error_code ec;
    // The error_code overload keeps a failed creation from throwing; the path is stored whether or
    // not the folder could be made.
    std::filesystem::create_directories(dir, ec);
}
std::string Application::version() {
    return versionText;
}
void Application::SetVersion(const std::string& v) {
    versionText = v;
}
bool Application::OpenURL(const std::string& url) {
    // Without a handler nothing is opened and the caller gets false.
    return urlHandler ? urlHandler(url) : false;
}
void Application::SetOpenURLHandler(std::function<bool(const std::string&)> fn) {
    urlHandler = std::move(fn);
}
NetworkReachability Application::internetReachability() {
    return reach;
}
void Application::SetInternetReachability(NetworkReachability r) {
    reach = r;
}
RuntimePlatform Application::platform() {
    return plat;
}
bool Application::isMobilePlatform() {
    return plat == RuntimePlatform::Android || plat == RuntimePlatform::IPhonePlayer;
}
void Application::SetPlatform(RuntimePlatform p) {
    plat = p;
}
bool Application::isPaused() {
    return paused;
}
void Application::Quit() {
    // Only raises a flag; whoever runs the main loop has to poll quitRequested.
    quit = true;
}
bool Application::quitRequested() {
    return quit;
}
void Application::ClearQuit() {
    quit = false;
}
int Application::AddPauseListener(std::function<void(bool)> fn) {
    return pauseListeners.Add(std::move(fn));
}
void Application::RemovePauseListener(int id) {
    pauseListeners.Remove(id);
}
void Application::NotifyPause(bool p) {
    // Set before the notice so that listeners calling isPaused see the new state. Repeating the
    // same value notifies again, unlike Screen::SetSize.
    paused = p;
    pauseListeners.Notify(p);
}
std::string Application::assetsPath() {
    if (!assetsDir.empty()) return assetsDir;
    // The result is not stored, so each call searches again until SetAssetsPath gives a folder.
    AssetLocation found = AssetLocator::LocateForThisProgram("");
    if (!found.dir.empty()) return found.dir;
    // Every read below then fails and names its file; the cause is said once.
    static std::atomic<bool> said{false};
    if (!said.exchange(true)) Debug::LogError(found.error);
    return (AssetLocator::ExecutableDir() / "assets").string();
}
void Application::SetAssetsPath(const std::string& dir) {
    assetsDir = dir;
}

Rect Screen::safeArea() {
    // An explicit area wins and does not follow later resizes; without one the whole current
    // window counts.
    if (safeSet) return safe;
    return {0, 0, static_cast<float>(width), static_cast<float>(height)};
}
void Screen::SetSafeArea(Rect r) {
    safe = r;
    safeSet = true;
}
void Screen::ResetSafeArea() {
    safeSet = false;
}
void Screen::SetSize(int w, int h) {
    // A minimised window may report 0 by 0; at least 1 by 1 is kept, so layouts can divide by the
    // size.
    w = std::max(1, w);
    h = std::max(1, h);
    if (w == width && h == height) return;
    // Both sides are stored before the notice, so a listener never sees a new width with an old
    // height.
    width = w;
    height = h;
    sizeListeners.Notify();
}
int Screen::AddSizeListener(std::function<void()> fn) {
    return sizeListeners.Add(std::move(fn));
}
void Screen::RemoveSizeListener(int id) {
    sizeListeners.Remove(id);
}

}  // namespace engine
