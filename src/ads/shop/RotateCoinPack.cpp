/*
 * Sells rotates for coins: a click checks the balance, takes the price, then leaves the payout and
 * the claim popup to GrantRotates.
 */
#include "ads/shop/RotateCoinPack.h"

#include "ads/shop/OutOfRotatePU.h"
#include "engine/ui/Text.h"
#include "progress/UserDataManager.h"
#include "ui/NotiToast.h"
#include "ui/PopupManager.h"

using namespace engine;

void RotateCoinPack::InitPack() {
    PackView::InitPack();
    if (txtPrice) txtPrice->SetText(std::to_string(itemPrice));
}

void RotateCoinPack::OnClickBuy() {
    if (!UserDataManager::IsAlive() || !UserDataManager::instance->DataModel()) return;
    UserDataManager* user = UserDataManager::instance;
    // Having exactly the price is enough: 20 coins at a price of 20 buy the pack and leave 0.
    if (user->DataModel()->coin < itemPrice) {
        if (outOfRotatePU) {
            outOfRotatePU->ShowShop();
        } else if (PopupManager::IsAlive()) {
            if (auto* toast = PopupManager::instance->ShowPopup<NotiToast>(PUType::NOTI_TOAST))
                toast->SetText(kNotEnoughCoins);
        }
        return;
    }
    user->CoinAmountChange(-itemPrice, Reason(source));
    GrantRotates(rotateRewarded, playAnimAfterWatchAd);
}
