#include "core/RotateBtn.h"

#include "core/InGameState.h"
#include "core/ThemeManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/UserDataManager.h"
#include "ui/PopupManager.h"

void RotateBtn::Start() {
    if (InGameState::IsAlive())
        rotateSub_ =
            InGameState::instance->onRotate.Add([this](int total) { RotateUpdate(total); });
    if (UserDataManager::IsAlive())
        changeSub_ = UserDataManager::instance->OnChangeRotate.Add(
            [this](bool anim) { OnChangeRotate(anim); });
    RotateUpdate(InGameState::IsAlive() ? InGameState::instance->RotateAmountTotal() : 0);
}

void RotateBtn::OnDestroy() {
    if (rotateSub_ && InGameState::IsAlive()) InGameState::instance->onRotate.Remove(rotateSub_);
    if (changeSub_ && UserDataManager::IsAlive())
        UserDataManager::instance->OnChangeRotate.Remove(changeSub_);
    rotateSub_ = changeSub_ = 0;
}

void RotateBtn::RotateUpdate(int amount) {
    if (rectSize) rectSize->set_sizeDelta(amount >= 100 ? Vector2{64, 40} : Vector2{40, 40});
    if (imgBG)
        imgBG->set_sprite(amount <= 0 ? sprBGDeactive : sprBGActive);
    else
        Debug::LogError("imgBG is NULL");
    if (txtAmount) {
        txtAmount->set_text(std::to_string(amount));
        txtAmount->set_color(amount <= 0 ? txtDeactiveColor : txtActiveColor);
    }
}

void RotateBtn::OnChangeRotate(bool needToDoAnim) {
    if (needToDoAnim && IncreaseFxconfig) {
        PlayFXRotate(UserDataManager::IsAlive() ? UserDataManager::instance->tempRotateClaimed : 0);
        return;
    }
    RotateUpdate(InGameState::IsAlive() ? InGameState::instance->RotateAmountTotal() : 0);
}

void RotateBtn::PlayFXRotate(int rotatedClaimed) {
    if (!IncreaseFxconfig) return;
    const int start = txtAmount ? RotateCountUp::ParseShown(txtAmount->text()) : 0;
    RectTransform* animated = imgBG ? imgBG->transform() : transform();
    countUp_.Play(animated, *IncreaseFxconfig, start, rotatedClaimed,
                  {[this](int n) { RotateUpdate(n); },
                   [this] {
                       if (fxDoneIncreaseTextAnim) fxDoneIncreaseTextAnim->SetActive(true);
                   },
                   [this] {
                       if (fxDoneIncreaseTextAnim) fxDoneIncreaseTextAnim->SetActive(false);
                   }});
}

void RotateBtn::SetActive(bool isActive) {
    if (btnRotate) btnRotate->set_interactable(isActive);
    if (imgBtn && ThemeManager::IsAlive())
        imgBtn->set_sprite(isActive ? ThemeManager::instance->SprImgOrangeNomal()
                                    : ThemeManager::instance->SprGrey());
}

void RotateBtn::AddListener(std::function<void()> action) {
    if (btnRotate) btnRotate->onClick.AddListener(std::move(action));
}

void RotateBtn::ShowOutOfRotate() {
    if (PopupManager::IsAlive())
        PopupManager::instance->ShowPopupBase(PUType::OUT_OF_ROTATE, nullptr);
}
