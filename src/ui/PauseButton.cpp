/*
 * Decides what a tap on pause opens, ruling out a held piece and a missing popup manager first.
 */
#include "ui/PauseButton.h"

#include "core/InGameState.h"
#include "ui/ForcedAd.h"
#include "ui/PopupManager.h"

using namespace engine;

void PauseButton::OnClickPause() {
    if (InGameState::IsAlive() && InGameState::instance->IsDrag()) return;
    if (!PopupManager::IsAlive()) return;
    // Both hooks may be unset; unless both are set and an ad is due, the side menu opens.
    if (ForcedAd::isDue && ForcedAd::show && ForcedAd::isDue(false)) {
        ForcedAd::show("Pause", [] {
            if (PopupManager::IsAlive())
                PopupManager::instance->ShowPopupBase(PUType::PAUSE_MENU, nullptr);
        });
        return;
    }
    PopupManager::instance->ShowPopupBase(PUType::MENU, nullptr);
}
