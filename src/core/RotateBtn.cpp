/*
 * Keeps the badge of a rotate button in step with the balance. Changes arrive through the link: a
 * new total repaints the badge at once, while a profile change may play the count-up instead,
 * which repaints through the same RotateUpdate number by number. Presses and the out-of-rotate
 * offer are passed on to callbacks set from outside.
 */
#include "core/RotateBtn.h"

#include "core/MatchPopups.h"
#include "core/ThemeManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

void RotateBtn::Start() {
    link_.Subscribe([this](int total) { RotateUpdate(total); },
                    [this](bool anim) { OnChangeRotate(anim); });
    RotateUpdate(RotateBalanceLink::Total());
}

void RotateBtn::OnDestroy() {
    // The callbacks capture this, so they have to go before the button does.
    link_.Unsubscribe();
}

void RotateBtn::RotateUpdate(int amount) {
    // Three digits need the wider badge: 99 fits in 40 units, 100 gets 64.
    if (rectSize) rectSize->SetSizeDelta(amount >= 100 ? Vector2{64, 40} : Vector2{40, 40});
    if (imgBG)
        imgBG->SetSprite(amount <= 0 ? sprBGDeactive : sprBGActive);
    else
        Debug::LogError("imgBG is NULL");
    if (txtAmount) {
        txtAmount->SetText(std::to_string(amount));
        txtAmount->SetColor(amount <= 0 ? txtDeactiveColor : txtActiveColor);
    }
}

void RotateBtn::OnChangeRotate(bool needToDoAnim) {
    // Without a config there is nothing to animate with, so the new total is painted directly.
    if (needToDoAnim && IncreaseFxconfig) {
        PlayFXRotate(RotateBalanceLink::Claimed());
        return;
    }
    RotateUpdate(RotateBalanceLink::Total());
}

void RotateBtn::PlayFXRotate(int rotatedClaimed) {
    if (!IncreaseFxconfig) return;
    // Counts on from the number the badge shows, not from Total(): with 3 shown and 5 claimed it
    // runs to 8.
    const int start = txtAmount ? RotateCountUp::ParseShown(txtAmount->text()) : 0;
    RectTransform* animated = imgBG ? imgBG->transform() : transform();
    countUp_.Play(this, animated, *IncreaseFxconfig, start, rotatedClaimed,
                  {[this](int n) { RotateUpdate(n); },
                   [this] {
                       // The effect is on from the end of the count until the badge has shrunk
                       // back.
                       if (fxDoneIncreaseTextAnim) fxDoneIncreaseTextAnim->SetActive(true);
                   },
                   [this] {
                       if (fxDoneIncreaseTextAnim) fxDoneIncreaseTextAnim->SetActive(false);
                   }});
}

void RotateBtn::SetActive(bool isActive) {
    if (btnRotate) btnRotate->SetInteractable(isActive);
    if (imgBtn && ThemeManager::IsAlive())
        imgBtn->SetSprite(isActive ? ThemeManager::instance->SprImgOrangeNomal()
                                   : ThemeManager::instance->SprGrey());
}

void RotateBtn::AddListener(std::function<void()> action) {
    if (btnRotate) btnRotate->onClick.AddListener(std::move(action));
}

void RotateBtn::ShowOutOfRotate() {
    if (onOutOfRotate) onOutOfRotate(transform()->position(), side);
}
