/*
 * Slides the side menu in and out between two recorded places and handles taps on its entries. The
 * places are measured once and reused by both slides. A tap counts only while the menu is active
 * and a popup manager lives; shop, statistics and settings then replace the menu, while the
 * leaderboard entry leaves it open under a toast.
 */
#include "ui/MenuPU.h"

#include "engine/core/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "ui/NotiToast.h"
#include "ui/PopupManager.h"

using namespace engine;

void MenuPU::OnEnable() {
    CapturePositions();
}

void MenuPU::CapturePositions() {
    // Measured once only: after a slide out the panel rests off screen, and measuring again would
    // take that for its home. With x 0 and width 600, outPos.x becomes 0 - (600 + 55) = -655.
    if (isGetPos || !contentParent) return;
    isGetPos = true;
    // In anchored units: the panel hangs from the left edge, so a resized screen keeps
    // both places right.
    Vector2 at = contentParent->anchoredPosition();
    inPos = {at.x, at.y, 0};
    outPos = inPos;
    outPos.x -= contentParent->size().x + kOffEdge;
}

Tween MenuPU::ContentIn() {
    // Does nothing if OnEnable has already measured; otherwise the places must be known before the
    // panel is moved.
    CapturePositions();
    contentParent->SetLocalScale(Vector3::one());
    contentParent->SetAnchoredPosition({outPos.x, outPos.y});
    return TweenAnchorPosX(contentParent, inPos.x, durationAnim).SetEase(Ease::OutBack);
}

Tween MenuPU::ContentOut() {
    contentParent->SetAnchoredPosition({inPos.x, inPos.y});
    return TweenAnchorPosX(contentParent, outPos.x, durationAnim).SetEase(Ease::InBack);
}

void MenuPU::OnClickLeaderBoard() {
    if (!isNowActive || !PopupManager::IsAlive()) return;
    if (auto* toast = PopupManager::instance->ShowPopup<NotiToast>(PUType::NOTI_TOAST))
        toast->SetText(kComingSoonText);
}

void MenuPU::OnClickShop() {
    if (!isNowActive || !PopupManager::IsAlive()) return;
    PopupManager::instance->ShowPopupBase(PUType::SHOP_MENU, nullptr);
    ClosePopup();
}

void MenuPU::OnClickStatistics() {
    if (!isNowActive || !PopupManager::IsAlive()) return;
    PopupManager::instance->ShowPopupBase(PUType::STATISTICS, nullptr);
    ClosePopup();
}

void MenuPU::OnClickSettings() {
    if (!isNowActive || !PopupManager::IsAlive()) return;
    PopupManager::instance->ShowPopupBase(PUType::PAUSE_MENU, nullptr);
    ClosePopup();
}
