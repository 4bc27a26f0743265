/*
 * Opens and closes the shop: opening notifies the packs and stacks them, closing plays the
 * count-up of the rotates bought.
 */
#include "ads/shop/ShopManager.h"

#include "ads/shop/PackView.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "progress/UserDataManager.h"
#include "ui/GameLinks.h"

using namespace engine;

void ShopManager::ShowPopup() {
    AnimPopupBase::ShowPopup();
    // Notified before the stacking, so a pack that hides or resizes itself here is placed
    // correctly.
    for (PackView* pack : allPackView)
        if (pack) pack->OnShow();
    RebuildLayout();
}

void ShopManager::ClosePopup() {
    if (!isNowActive) return;
    AnimPopupBase::ClosePopup();
    if (UserDataManager::IsAlive()) UserDataManager::instance->ShopEffect();
}

void ShopManager::Policy() {
    GameLinks::Open(GameLinks::Get().privacyPolicy, "the privacy policy");
}

void ShopManager::TermofUse() {
    GameLinks::Open(GameLinks::Get().termsOfUse, "the terms of use");
}

void ShopManager::RebuildLayout() {
    if (!rect) return;
    // The sums take y = 0 as the column's middle: a height of 600 with packs 100 high and spacing
    // 24 gives centres at 250 and 126.
    float top = rect->size().y / 2;
    for (PackView* pack : allPackView) {
        if (!pack || !pack->gameObject()->activeSelf()) continue;
        RectTransform* t = pack->transform();
        const float h = t->size().y;
        t->SetAnchoredPosition({t->anchoredPosition().x, top - h / 2});
        top -= h + packSpacing;
    }
}
