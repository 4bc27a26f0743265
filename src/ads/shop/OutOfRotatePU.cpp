/*
 * Places a popup at a given position, leaning to one side of it, and leads on to the shop.
 */
#include "ads/shop/OutOfRotatePU.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "ui/PopupManager.h"

using namespace engine;

void OutOfRotatePU::Setup(Vector3 position, Side side) {
    if (!contentParent) return;
    float x = 0.5f;
    if (side == Side::Left) x = xSideLeftPivot;
    if (side == Side::Right) x = xSideRightPivot;
    // The pivot decides which point of the content lands on the position; without a left or right
    // side, 0.5 centres it.
    contentParent->SetPivot({x, contentParent->pivot().y});
    contentParent->SetPosition(position);
    if (imgArrow) {
        RectTransform* arrow = imgArrow->rectTransform();
        Vector3 p = arrow->localPosition();
        arrow->SetLocalPosition({0, p.y, p.z});
    }
}

void OutOfRotatePU::ShowShop() {
    if (!isNowActive) return;
    if (PopupManager::IsAlive()) PopupManager::instance->ShowPopupBase(PUType::SHOP_MENU, nullptr);
    ClosePopup();
}

// Returns null when the popup manager is gone or hands back no popup.
OutOfRotatePU* OutOfRotatePU::ShowAt(Vector3 position, Side side) {
    if (!PopupManager::IsAlive()) return nullptr;
    auto* pu = PopupManager::instance->ShowPopup<OutOfRotatePU>(PUType::OUT_OF_ROTATE);
    if (pu) pu->Setup(position, side);
    return pu;
}
