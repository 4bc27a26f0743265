/*
 * Plays queued messages one at a time on a single text: each rises, fades and is then replaced by
 * the next. SetText either starts the queue or adds to it, PlayAnim shows the head, and NextNoti
 * drops the head and goes on or closes the toast. The head stays in listNoti while it is shown,
 * which lets SetText compare new messages with it too.
 */
#include "ui/NotiToast.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace engine;

void NotiToast::OnEnable() {
    // The resting height and colour are taken once, before an animation has changed them; PlayAnim
    // returns to them for each message.
    if (isGetStartPos || !txtNotiInfo) return;
    isGetStartPos = true;
    yStartPos = txtNotiInfo->rectTransform()->anchoredPosition().y;
    startingColor = txtNotiInfo->color();
}

void NotiToast::ShowPopup() {
    // Play goes on under the toast: it neither blocks touches nor takes them.
    if (parentCanvasGroup) parentCanvasGroup->SetAlpha(1);
    isNowActive = true;
}

void NotiToast::SetText(const std::string& txtInfo) {
    if (isPlayingAnim) {
        if (std::find(listNoti.begin(), listNoti.end(), txtInfo) == listNoti.end())
            listNoti.push_back(txtInfo);
        return;
    }
    listNoti.push_back(txtInfo);
    isPlayingAnim = true;
    PlayAnim();
}

void NotiToast::PlayAnim() {
    if (!txtNotiInfo) return;
    RectTransform* rt = txtNotiInfo->rectTransform();
    // Stopped first, so that tweens of the previous message cannot move or fade the text once it
    // has been reset.
    moveTween_.Kill();
    fadeTween_.Kill();
    timer_.Kill();
    txtNotiInfo->SetColor(startingColor);
    rt->SetAnchoredPosition({rt->anchoredPosition().x, yStartPos});
    txtNotiInfo->SetText(listNoti.front());
    moveTween_ = TweenAnchorPosY(rt, yStartPos + yDeltaPos, animDuration).SetEase(Ease::OutBack);
    // With the default values the fade runs from 1 + 0.5 = 1.5 s to 2 s, and the timer fires at 1
    // + 1 = 2 s, just as the text has vanished.
    fadeTween_ = TweenFade(txtNotiInfo, 0.f, fadeDuration).SetDelay(animDuration + delayFade);
    timer_ = Tweens::DelayedCall(
                 animDuration + delayTime, [this] { NextNoti(); }, true)
                 .SetLink(this);
}

void NotiToast::NextNoti() {
    if (!listNoti.empty()) listNoti.erase(listNoti.begin());
    if (!listNoti.empty()) {
        PlayAnim();
        return;
    }
    isPlayingAnim = false;
    PopupBase::ClosePopup();
}
