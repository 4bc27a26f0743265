/*
 * Switches the match on once the level data is loaded: directly in Start if it is ready, otherwise
 * from a coroutine that waits for it.
 */
#include "content/MatchStarter.h"

#include "engine/core/GameObject.h"
#include "progress/DifficultyManager.h"

using namespace engine;

namespace {
bool LevelDataReady() {
    // IsAlive is asked first, so `instance` is not used before the manager exists.
    return DifficultyManager::IsAlive() && DifficultyManager::instance->IsLoadLevelDataComplete();
}
}  // namespace

void MatchStarter::Start() {
    if (LevelDataReady()) {
        if (match) match->SetActive(true);
        return;
    }
    StartCoroutine(WaitForLevelData());
}

Routine MatchStarter::WaitForLevelData() {
    co_await WaitUntil(LevelDataReady);
    if (match) match->SetActive(true);
}
