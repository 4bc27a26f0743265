#include "app/web/WebVibrationBridge.h"

#include <emscripten.h>

#include <vector>

#include "services/VibrationAndroid.h"

// clang-format off
EM_JS(void, fd_vibrate, (const int* pattern, int n), {
    if (Module.fdVibrate) Module.fdVibrate(Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + n)));
});
// clang-format on

namespace {
// Android's timings start with a pause; the browser's pattern starts with a vibration.
std::vector<int> BrowserPattern(const std::vector<int64_t>& timings) {
    // {0, 50, 100, 50} loses its empty pause and becomes {50, 100, 50}. {20, 50} becomes {0, 20,
    // 50}, a vibration of no length that keeps the 20 a pause.
    std::vector<int> out;
    if (timings.empty()) return out;
    if (timings.front() != 0) out.push_back(0);
    for (size_t i = timings.front() == 0 ? 1 : 0; i < timings.size(); ++i)
        out.push_back(static_cast<int>(timings[i]));
    return out;
}

class Vibrator : public JavaObject {
  public:
    JavaObjectRef CallObject(const std::string&, const JavaArgs&) override { return nullptr; }
    void Call(const std::string& method, const JavaArgs& args) override {
        if (method != "vibrate" || args.empty()) return;
        // Only a list of timings is understood; get_if gives null for another argument type, and
        // the call is then ignored.
        const auto* timings = std::get_if<std::vector<int64_t>>(&args[0]);
        if (!timings) return;
        std::vector<int> pattern = BrowserPattern(*timings);
        // Timings of just {0} leave nothing to play. The script copies the numbers during the
        // call, so the local vector may go away afterwards.
        if (!pattern.empty()) fd_vibrate(pattern.data(), static_cast<int>(pattern.size()));
    }
};

class Activity : public JavaObject {
  public:
    JavaObjectRef CallObject(const std::string& method, const JavaArgs& args) override {
        if (method == "getSystemService" && !args.empty()) {
            const auto* name = std::get_if<std::string>(&args[0]);
            if (name && *name == "vibrator") return std::make_shared<Vibrator>();
        }
        return nullptr;
    }
    void Call(const std::string&, const JavaArgs&) override {}
};

class Player : public JavaClass {
  public:
    JavaObjectRef GetStaticObject(const std::string& field) override {
        return field == "currentActivity" ? std::make_shared<Activity>() : nullptr;
    }
    JavaObjectRef CallStaticObject(const std::string&, const JavaArgs&) override { return nullptr; }
};

class Bridge : public JavaBridge {
  public:
    std::shared_ptr<JavaClass> FindClass(const std::string& className) override {
        if (className == VibrationAndroid::PLAYER_CLASS) return std::make_shared<Player>();
        return nullptr;
    }
    std::string OperatingSystem() const override { return ""; }
};
}  // namespace

std::shared_ptr<JavaBridge> MakeWebVibrationBridge() {
    return std::make_shared<Bridge>();
}
