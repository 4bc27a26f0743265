/*
 * Runs the claim popup's timeline. SetData resets the view, then a sequence scales the card past
 * full size and back, starts the amount's fade at the peak, and at its end unlocks the tap and
 * starts a punch loop on the prompt. StopEffect ends whatever is still running, both before a
 * replay and on closing.
 */
#include "ads/shop/PClaimRotate.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Text.h"

using namespace engine;

void PClaimRotate::SetData(int amountRotate) {
    InitView(amountRotate);
    PlayEffect();
}

void PClaimRotate::InitView(int amountRotate) {
    // Stopped first, or a tween still running would overwrite the start values set below.
    StopEffect();
    canSkip = false;
    if (txtQuantity) {
        txtQuantity->transform()->SetLocalScale({txtQuantityStartScale, txtQuantityStartScale, 1});
        Color c = txtQuantity->color();
        c.a = 0;
        txtQuantity->SetColor(c);
        txtQuantity->SetText(StrCat("x ", amountRotate));
    }
    if (goTapToContinue) goTapToContinue->SetActive(false);
    if (transformImgUI) transformImgUI->SetLocalScale({imgCardStartScale, imgCardStartScale, 1});
    if (goFxBuyRotate) {
        goFxBuyRotate->SetActive(true);
        std::vector<ParticleSystem*> bursts;
        goFxBuyRotate->GetComponentsInChildren<ParticleSystem>(bursts);
        for (auto* ps : bursts) ps->Play();
    }
}

void PClaimRotate::PlayEffect() {
    sequence_.Kill();
    sequence_ = Tweens::Sequence().SetLink(this);
    // A missing card is replaced by an equal pause, so with the default times the amount still
    // comes at 0.45 s and the prompt at 0.9 s.
    if (transformImgUI)
        sequence_.Append(TweenScale(transformImgUI, maxUICardScale, timeToMaxUIScale));
    else
        sequence_.AppendInterval(timeToMaxUIScale);
    // The callback only starts these tweens, so the card shrinks while the amount fades in; being
    // outside the sequence, they need their own kill in StopEffect.
    sequence_.AppendCallback([this] {
        if (!txtQuantity) return;
        fadeTween_ = TweenFade(txtQuantity, 1.f, timeToNormalTxtQuantity).SetLink(this);
        scaleTween_ =
            TweenScale(txtQuantity->transform(), 1.f, timeToNormalTxtQuantity).SetLink(this);
    });
    if (transformImgUI)
        sequence_.Append(TweenScale(transformImgUI, 1.f, timeToNormalScale));
    else
        sequence_.AppendInterval(timeToNormalScale);
    sequence_.AppendCallback([this] {
        canSkip = true;
        if (goTapToContinue) goTapToContinue->SetActive(true);
        if (goFxBuyRotate) goFxBuyRotate->SetActive(false);
        if (punchLoop_.isDone()) punchLoop_ = StartCoroutine(PunchLoop());
    });
}

Routine PClaimRotate::PunchLoop() {
    // Held weakly because the prompt may be destroyed during a wait, which then ends the loop.
    Weak<GameObject> prompt(goTapToContinue);
    while (GameObject* go = prompt.get()) {
        punch_ = TweenPunchScale(go->transform(), punchScale, durationPunch,
                                 static_cast<int>(vibrato), elasticiity)
                     .SetLink(go);
        co_await WaitForSeconds(durationPunch + timeWaitNextPunch);
    }
}

void PClaimRotate::StopEffect() {
    sequence_.Kill();
    fadeTween_.Kill();
    scaleTween_.Kill();
    if (!punchLoop_.isDone()) StopCoroutine(punchLoop_);
    punchLoop_ = {};
    // A punch cut short would leave the prompt swollen.
    if (punch_.IsActive()) punch_.Kill(true);
}

void PClaimRotate::OnClickSkip() {
    if (!canSkip) return;
    ClosePopup();
}

void PClaimRotate::ClosePopup() {
    // A repeated close must not reach the base class again.
    if (!isNowActive) return;
    StopEffect();
    canSkip = false;
    PopupBase::ClosePopup();
}
