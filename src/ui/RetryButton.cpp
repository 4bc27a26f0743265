#include "ui/RetryButton.h"

#include "core/InGameState.h"
#include "progress/SaveGameManager.h"
#include "ui/ForcedAd.h"

using namespace engine;

void RetryButton::Restart() {
    // Left as it was, the save would still hold the old board beside the new match's
    // counters, and the next start would resume that mix.
    if (SaveGameManager::IsAlive() && SaveGameManager::instance->DataModel())
        SaveGameManager::instance->DataModel()->isSave = false;
    if (InGameState::IsAlive()) InGameState::instance->WaitToRestartGame(true);
}

void RetryButton::ShowForceAd() {
    if (ForcedAd::isDue && ForcedAd::show && ForcedAd::isDue(false)) {
        ForcedAd::show("Reset", [] { Restart(); });
        return;
    }
    Restart();
}
