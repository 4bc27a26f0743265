/*
 * Handles the ways out of a lost match. Both revive paths end in Revive, which changes the holder
 * bar and closes, while Restart queues the next match to start once the popup has shrunk. Each
 * action first checks isNowActive, so a tap during the close does nothing.
 */
#include "ui/FailedLevelPU.h"

#include <string>

#include "core/HolderBar.h"
#include "core/InGameState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progress/UserDataManager.h"
#include "ui/NotiToast.h"
#include "ui/PopupManager.h"
#include "ui/RewardedVideo.h"

using namespace engine;

namespace {
int ReviveTime() {
    return InGameState::IsAlive() ? InGameState::instance->ReviveTime() : 0;
}
}  // namespace

int FailedLevelPU::RevivePrice() const {
    // With the defaults, a ReviveTime() of 0, 1 or 2 gives a price of 100, 150 or 200.
    return revivePrice + ReviveTime() * addInPrice;
}

void FailedLevelPU::Setup(int, int goal, int score) {
    if (txtLvl) txtLvl->SetText(kTitleText);
    if (txtGoal) txtGoal->SetText(std::to_string(goal));
    if (txtScore) txtScore->SetText(std::to_string(score));
    // Any counted revive turns the video offer off, whichever way it was obtained.
    if (btnAdRevive) btnAdRevive->SetInteractable(ReviveTime() <= 0);
    if (txtPrice) txtPrice->SetText(std::to_string(RevivePrice()));
}

void FailedLevelPU::UseCoinToRevive() {
    if (!isNowActive || !UserDataManager::IsAlive()) return;
    int price = RevivePrice();
    // Short of coins, the popup stays open and nothing is paid, so the other ways out remain.
    if (UserDataManager::instance->DataModel()->coin < price) {
        auto* mgr = PopupManager::instance;
        if (mgr->puConfigs.Find(PUType::SHOP_MENU)) {
            mgr->ShowPopup<PopupBase>(PUType::SHOP_MENU);
        } else if (auto* toast = mgr->ShowPopup<NotiToast>(PUType::NOTI_TOAST)) {
            toast->SetText("Not enough coins");
        }
        return;
    }
    UserDataManager::instance->CoinAmountChange(-price, "Revive");
    Revive();
}

void FailedLevelPU::WatchAdToRevive() {
    if (!isNowActive) return;
    RewardedVideo::Show([this] { Revive(); }, "Revive");
}

void FailedLevelPU::Revive() {
    // Checked again because the video's callback can come after the popup was closed another way.
    if (!isNowActive) return;
    if (HolderBar::IsAlive()) HolderBar::instance->Revive();
    AnimPopupBase::ClosePopup();
}

void FailedLevelPU::Restart() {
    if (!isNowActive) return;
    if (UserDataManager::IsAlive()) UserDataManager::instance->IncreaseGameover();
    if (InGameState::IsAlive()) InGameState::instance->SetupNewMatch(false);
    onCloseEvent.push_back([] {
        if (InGameState::IsAlive()) InGameState::instance->WaitToRestartGame(false);
    });
    AnimPopupBase::ClosePopup();
}
