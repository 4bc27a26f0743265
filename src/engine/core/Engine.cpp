#include "engine/core/Engine.h"

#include <deque>
#include <map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"

namespace engine {

namespace {
struct Hook {
    int id;
    Engine::Phase phase;
    std::function<void()> fn;
};
// A deque, so a hook that adds another (a canvas made in a click handler installs the
// UI renderer) does not move the hook that is running.
std::deque<Hook>& Hooks() {
    static std::deque<Hook> h;
    return h;
}
int nextHook = 1;
bool pausedState = false;
int runningHooks = 0;  // while > 0, removals only mark their hook

void RunHooks(Engine::Phase p) {
    auto& hooks = Hooks();
    ++runningHooks;
    for (size_t i = 0; i < hooks.size(); ++i)
        if (hooks[i].phase == p && hooks[i].id != 0) hooks[i].fn();
    if (--runningHooks == 0) std::erase_if(hooks, [](const Hook& h) { return h.id == 0; });
}
}  // namespace

int Engine::AddHook(Phase phase, std::function<void()> fn) {
    Hooks().push_back({nextHook, phase, std::move(fn)});
    return nextHook++;
}

void Engine::RemoveHook(int id) {
    if (id == 0) return;
    if (runningHooks > 0) {
        for (auto& h : Hooks())
            if (h.id == id) h.id = 0;  // erased once the running pass is over
        return;
    }
    std::erase_if(Hooks(), [id](const Hook& h) { return h.id == id; });
}

void Engine::Frame(double realDt) {
    RunHooks(Phase::Input);
    MainThread::Drain();
    Time::Advance(realDt);
    World::RunStarts();
    World::RunUpdates();
    RoutineScheduler::RunUpdatePhase();
    RunHooks(Phase::Tweens);
    World::RunLateUpdates();
    SceneManager::ProcessLoads();
    RunHooks(Phase::Render);
    RoutineScheduler::RunEndOfFrame();
    World::RunDestroys();
}

void Engine::SetApplicationPause(bool paused) {
    if (paused == pausedState) return;
    pausedState = paused;
    World::BroadcastPause(paused);
    Application::NotifyPause(paused);
}

void Engine::Shutdown() {
    RunHooks(Phase::Shutdown);
    SceneManager::UnloadAll();
    World::RunDestroys();
    RoutineScheduler::StopAll();
    MainThread::Drain();
    Time::Reset();
    pausedState = false;
}

}  // namespace engine
