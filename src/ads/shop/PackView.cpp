/*
 * Shared base of the packs: hides the price's loading marker and pays out rotates through the
 * claim popup and the player's data.
 */
#include "ads/shop/PackView.h"

#include "ads/shop/PClaimRotate.h"
#include "engine/core/GameObject.h"
#include "progress/UserDataManager.h"
#include "ui/PopupManager.h"

using namespace engine;

void PackView::InitPack() {
    if (loadingWaitingPrice) loadingWaitingPrice->SetActive(false);
}

void PackView::GrantRotates(int rotates, bool playAnimAfter) {
    if (!UserDataManager::IsAlive()) return;
    UserDataManager* user = UserDataManager::instance;
    user->tempRotateClaimed += rotates;
    if (PopupManager::IsAlive())
        if (auto* claim = PopupManager::instance->ShowPopup<PClaimRotate>(PUType::CLAIM_ROTATE)) {
            claim->SetData(rotates);
            // Without a claim popup no count-up is queued, yet the rotates are still granted
            // below.
            if (playAnimAfter)
                claim->onCloseEvent.push_back([] {
                    // Checked again, as this runs later.
                    if (UserDataManager::IsAlive()) UserDataManager::instance->ShopEffect();
                });
        }
    user->RotateChangeAmount(rotates, true);
}
