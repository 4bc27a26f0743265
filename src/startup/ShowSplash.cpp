#include "startup/ShowSplash.h"

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/StateDump.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "progress/DifficultyManager.h"
#include "startup/BuildScenes.h"
#include "startup/SoundWarmup.h"

using namespace engine;

void ShowSplash::Start() {
    startTime_ = Time::time;
    dumpSection_ = StateDump::AddSection("splash", [this] {
        nlohmann::json j;
        j["phase"] = phase_;
        j["seconds"] = Time::time - startTime_;
        if (Image* img = imgProgress.get()) j["progress"] = img->fillAmount();
        return j;
    });
    StartCoroutine(Run());
}

void ShowSplash::Update() {
    // Not in the first frame, which already has the splash's own pictures to make.
    if (phase_ != "starting") SoundWarmup::Step();
}

void ShowSplash::OnDestroy() {
    if (dumpSection_) StateDump::RemoveSection(dumpSection_);
    dumpSection_ = 0;
}

Routine ShowSplash::Run() {
    // A shipped game keeps the device log to what matters.
    Debug::filterLogType = LogType::Error;
    co_await WaitForEndOfFrame{};

    preload_ = SceneManager::LoadSceneAsync(BuildScenes::kPreLoading, true);
    if (queuePreparation) queuePreparation();
    if (Image* img = imgProgress.get()) TweenFillAmount(img, 1, waitingTime).SetEase(Ease::InQuart);
    phase_ = "filling";
    co_await WaitForSeconds(waitingTime);

    phase_ = "preloading";
    // A plain pointer: g++ 12 may destroy a co_await's temporaries twice, so the lambda
    // must not own anything. preload_ keeps the operation alive.
    AsyncOperation* op = preload_.get();
    co_await WaitUntil([op] { return op->isDone || op->progress >= 0.9f; });

    phase_ = "level data";
    co_await WaitUntil([] {
        return DifficultyManager::IsAlive() &&
               DifficultyManager::instance->IsLoadLevelDataComplete();
    });

    phase_ = "done";
    SceneManager::LoadScene(BuildScenes::kGame);
}
