/*
 * Shows the rotate balance and follows its changes through link_. A change either sets the text at
 * once or, for an animated gain with a config present, runs countUp_, which feeds each number back
 * through RotateUpdate.
 */
#include "core/DisplayRotate.h"

#include "core/MatchPopups.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

using namespace engine;

void DisplayRotate::Start() {
    link_.Subscribe([this](int total) { RotateUpdate(total); },
                    [this](bool anim) { OnChangeRotate(anim); });
    // The first number is set by hand here, without waiting for a change to be reported.
    RotateUpdate(RotateBalanceLink::Total());
}

void DisplayRotate::OnDestroy() {
    // The callbacks capture this, so they must not outlive the component.
    link_.Unsubscribe();
}

void DisplayRotate::RotateUpdate(int amount) {
    if (!txtAmount) return;
    txtAmount->SetText(std::to_string(amount));
    txtAmount->SetColor(amount <= 0 ? txtDeactiveColor : txtActiveColor);
}

void DisplayRotate::OnChangeRotate(bool needToDoAnim) {
    if (needToDoAnim && IncreaseFxconfig) {
        PlayFXRotate(RotateBalanceLink::Claimed());
        return;
    }
    RotateUpdate(RotateBalanceLink::Total());
}

void DisplayRotate::PlayFXRotate(int rotatedClaimed) {
    if (!IncreaseFxconfig || !txtAmount) return;
    // Counting starts from the number on screen, not from the balance, so the text does not jump
    // first.
    const int start = RotateCountUp::ParseShown(txtAmount->text());
    countUp_.Play(this, txtAmount->transform(), *IncreaseFxconfig, start, rotatedClaimed,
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
    // With no handler registered, the tap does nothing.
    if (MatchPopups::openShop) MatchPopups::openShop();
}
