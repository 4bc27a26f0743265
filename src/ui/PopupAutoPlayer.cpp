#include "ui/PopupAutoPlayer.h"

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "progress/UserDataManager.h"
#include "ui/FailedLevelPU.h"
#include "ui/PopupManager.h"

using namespace engine;

namespace {
Button* FindButton(const PopupBase& pu, const char* name) {
    std::vector<Button*> buttons;
    pu.gameObject()->GetComponentsInChildren<Button>(buttons);
    for (Button* b : buttons)
        if (b->gameObject()->name == name) return b;
    return nullptr;
}
}  // namespace

const char* PopupAutoPlayer::Choice(const PopupBase& pu) {
    switch (pu.id) {
        case PUType::COMPLETE_LVL:
        case PUType::RAKING_REWARD:
            return "BtnClaim";
        case PUType::FAILED_LVL: {
            auto& failed = static_cast<const FailedLevelPU&>(pu);
            int coins =
                UserDataManager::IsAlive() ? UserDataManager::instance->DataModel()->coin : 0;
            return coins >= failed.RevivePrice() ? "BtnReviveCoin" : "BtnReplay";
        }
        case PUType::TIP:
        case PUType::AD_ERROR:
            return "BtnOK";
        case PUType::RANKING_SCORE:
            return "BtnClose";
        case PUType::RATING_GAME:
            return "BtnLater";  // most players pass
        case PUType::NEW_VERSION:
            return "BtnUpdate";  // off to the store; the popup stays until the update
        default:
            return nullptr;  // banners, covers and toasts go by themselves
    }
}

void PopupAutoPlayer::Update() {
    // Away from the game (a full-screen ad has taken the screen) nobody taps its popups.
    if (!PopupManager::IsAlive() || PopupManager::instance->activePUs.empty() ||
        Application::isPaused()) {
        watched_ = answered_ = nullptr;
        return;
    }
    PopupBase* top = PopupManager::instance->activePUs.back();
    if (top == answered_) return;  // a popup that stays after its answer is answered once
    answered_ = nullptr;
    // Wait for the popup to settle: an animated one wakes its buttons at the end of its show.
    bool settled = !top->parentCanvasGroup || top->parentCanvasGroup->interactable();
    if (top != watched_ || !settled) {
        watched_ = settled ? top : nullptr;
        seenAt_ = Time::realtimeSinceStartup;
        return;
    }
    if (Time::realtimeSinceStartup - seenAt_ < reactionDelay) return;
    const char* name = Choice(*top);
    Button* btn = name ? FindButton(*top, name) : nullptr;
    if (!btn || !btn->IsInteractable()) return;
    watched_ = nullptr;
    answered_ = top;
    btn->onClick.Invoke();
}
