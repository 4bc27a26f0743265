#include "core/DisplayRotate.h"

#include "core/InGameState.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "progress/UserDataManager.h"
#include "ui/PopupManager.h"

void DisplayRotate::Start() {
    if (InGameState::IsAlive())
        rotateSub_ =
            InGameState::instance->onRotate.Add([this](int total) { RotateUpdate(total); });
    if (UserDataManager::IsAlive())
        changeSub_ = UserDataManager::instance->OnChangeRotate.Add(
            [this](bool anim) { OnChangeRotate(anim); });
    RotateUpdate(InGameState::IsAlive() ? InGameState::instance->RotateAmountTotal() : 0);
}

void DisplayRotate::OnDestroy() {
    if (rotateSub_ && InGameState::IsAlive()) InGameState::instance->onRotate.Remove(rotateSub_);
    if (changeSub_ && UserDataManager::IsAlive())
        UserDataManager::instance->OnChangeRotate.Remove(changeSub_);
    rotateSub_ = changeSub_ = 0;
}

void DisplayRotate::RotateUpdate(int amount) {
    if (!txtAmount) return;
    txtAmount->set_text(std::to_string(amount));
    txtAmount->set_color(amount <= 0 ? txtDeactiveColor : txtActiveColor);
}

void DisplayRotate::OnChangeRotate(bool needToDoAnim) {
    if (needToDoAnim && IncreaseFxconfig) {
        PlayFXRotate(UserDataManager::IsAlive() ? UserDataManager::instance->tempRotateClaimed : 0);
        return;
    }
    RotateUpdate(InGameState::IsAlive() ? InGameState::instance->RotateAmountTotal() : 0);
}

void DisplayRotate::PlayFXRotate(int rotatedClaimed) {
    if (!IncreaseFxconfig || !txtAmount) return;
    const int start = RotateCountUp::ParseShown(txtAmount->text());
    countUp_.Play(txtAmount->transform(), *IncreaseFxconfig, start, rotatedClaimed,
                  {[this](int n) { RotateUpdate(n); },
                   [this] {
                       // Restarting the burst object plays it again.
                       if (!fxDoneIncreaseTextAnim) return;
                       fxDoneIncreaseTextAnim->SetActive(false);
                       fxDoneIncreaseTextAnim->SetActive(true);
                   },
                   nullptr});
}

void DisplayRotate::OpenShop() {
    if (PopupManager::IsAlive()) PopupManager::instance->ShowPopupBase(PUType::SHOP_MENU, nullptr);
}
