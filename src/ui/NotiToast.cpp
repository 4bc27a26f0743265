#include "ui/NotiToast.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

void NotiToast::OnEnable() {
    if (isGetStartPos || !txtNotiInfo) return;
    isGetStartPos = true;
    yStartPos = txtNotiInfo->rectTransform()->anchoredPosition().y;
    startingColor = txtNotiInfo->color();
}

void NotiToast::ShowPopup() {
    // Play goes on under the toast: it neither blocks touches nor takes them.
    if (parentCanvasGroup) parentCanvasGroup->set_alpha(1);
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
    moveTween_.Kill();
    fadeTween_.Kill();
    timer_.Kill();
    txtNotiInfo->set_color(startingColor);
    rt->set_anchoredPosition({rt->anchoredPosition().x, yStartPos});
    txtNotiInfo->set_text(listNoti.front());
    moveTween_ = DOAnchorPosY(rt, yStartPos + yDeltaPos, animDuration).SetEase(Ease::OutBack);
    fadeTween_ = DOFade(txtNotiInfo, 0.f, fadeDuration).SetDelay(animDuration + delayFade);
    timer_ = DOVirtual::DelayedCall(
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
