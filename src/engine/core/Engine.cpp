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

void RunHooks(Engine::Phase p) {
    auto& hooks = Hooks();
    for (size_t i = 0; i < hooks.size(); ++i)
        if (hooks[i].phase == p) hooks[i].fn();
}
}  // namespace

int Engine::AddHook(Phase phase, std::function<void()> fn) {
    Hooks().push_back({nextHook, phase, std::move(fn)});
    return nextHook++;
}

void Engine::RemoveHook(int id) {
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
