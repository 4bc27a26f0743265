#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};
enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Application {
  public:
    static std::string persistentDataPath();
    static void SetPersistentDataPath(
        const std::string& dir);  // --data-dir, or the platform's folder
    static std::string version();
    static void SetVersion(const std::string& v);
    static bool OpenURL(const std::string& url);
    static void SetOpenURLHandler(std::function<bool(const std::string&)> fn);
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability r);  // tests and --offline
    static inline int targetFrameRate = 60;
    static RuntimePlatform platform();
    static bool isMobilePlatform();
    static void SetPlatform(RuntimePlatform p);
    static bool isPaused();
    static void Quit();
    static bool quitRequested();
    static void ClearQuit();
    // Pause listeners beyond the behaviours' OnApplicationPause.
    static int AddPauseListener(std::function<void(bool)> fn);
    static void RemovePauseListener(int id);
    static void NotifyPause(bool paused);  // engine internal
    // Where assets/ lives: the folder given to SetAssetsPath, else what AssetLocator finds.
    static std::string assetsPath();
    static void SetAssetsPath(const std::string& dir);  // --assets; "" looks again
};

class QualitySettings {
  public:
    static inline int qualityLevel = 2;
    static void SetQualityLevel(int level) { qualityLevel = level; }
};

class Screen {
  public:
    static inline int width = 1080;
    static inline int height = 1920;
    static inline float dpi = 160;
    static Rect safeArea();  // pixels, bottom-left origin
    static void SetSafeArea(Rect r);
    static void ResetSafeArea();
    // The platform layer reports the window's pixel size here (at start, on every resize
    // or turn); a real change notifies the size listeners at once, before that frame's
    // input is dispatched, so layouts never answer a touch with the old size.
    static void SetSize(int w, int h);
    static int AddSizeListener(std::function<void()> fn);
    static void RemoveSizeListener(int id);
};

}  // namespace engine
