/*
 * Keeps the coin counter in step with the player's balance through a subscription held from Start
 * to OnDestroy, and opens the shop on a tap outside a drag.
 */
#include "ads/shop/ShopButton.h"

#include <string>

#include "core/InGameState.h"
#include "engine/ui/Text.h"
#include "progress/UserDataManager.h"
#include "ui/PopupManager.h"

using namespace engine;

void ShopButton::Start() {
    if (!UserDataManager::IsAlive()) return;
    UserDataManager* user = UserDataManager::instance;
    // Shown directly, without waiting for a first change.
    if (user->DataModel()) Show(user->DataModel()->coin);
    coinSub_ = user->OnChangeCoin.Add([this](int coins) { Show(coins); });
}

void ShopButton::OnDestroy() {
    if (coinSub_ && UserDataManager::IsAlive())
        UserDataManager::instance->OnChangeCoin.Remove(coinSub_);
    // Zero means not subscribed, so a second call removes nothing.
    coinSub_ = 0;
}

void ShopButton::Show(int coins) {
    if (txtCoinAmount) txtCoinAmount->SetText(std::to_string(coins));
}

void ShopButton::OpenShop() {
    if (InGameState::IsAlive() && InGameState::instance->IsDrag()) return;
    if (PopupManager::IsAlive()) PopupManager::instance->ShowPopupBase(PUType::SHOP_MENU, nullptr);
}
