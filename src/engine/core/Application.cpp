#include "engine/core/Application.h"

#include <atomic>
#include <filesystem>
#include <map>

#include "engine/core/AssetLocator.h"
#include "engine/core/Debug.h"

namespace {
std::string dataPath = ".";
std::string versionText = FD_VERSION;
std::function<bool(const std::string&)> urlHandler;
NetworkReachability reach = NetworkReachability::ReachableViaLocalAreaNetwork;
RuntimePlatform plat = RuntimePlatform::LinuxPlayer;
bool paused = false;
bool quit = false;
int nextListener = 1;
std::map<int, std::function<void(bool)>> listeners;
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
    std::filesystem::create_directories(dir, ec);
}
std::string Application::version() {
    return versionText;
}
void Application::SetVersion(const std::string& v) {
    versionText = v;
}
bool Application::OpenURL(const std::string& url) {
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
    quit = true;
}
bool Application::quitRequested() {
    return quit;
}
void Application::ClearQuit() {
    quit = false;
}
int Application::AddPauseListener(std::function<void(bool)> fn) {
    listeners[nextListener] = std::move(fn);
    return nextListener++;
}
void Application::RemovePauseListener(int id) {
    listeners.erase(id);
}
void Application::NotifyPause(bool p) {
    paused = p;
    auto copy = listeners;
    for (auto& [id, fn] : copy) fn(p);
}
std::string Application::assetsPath() {
    if (!assetsDir.empty()) return assetsDir;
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
