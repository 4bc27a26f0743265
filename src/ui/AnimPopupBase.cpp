/*
 * Runs a popup's opening and closing as a scale tween on the content and a fade on the canvas
 * group. Opening first finishes a close that is still animating. Closing takes the pending
 * callbacks and runs them when the shrink ends, or at once if there is no content. closing_ is
 * true only while that shrink is under way.
 */
#include "ui/AnimPopupBase.h"

#include "engine/core/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

void AnimPopupBase::ShowPopup() {
    FinishClosing();
    isNowActive = true;
    if (contentParent) {
        scaleTween_.Kill();
        scaleTween_ = ContentIn();
    }
    if (parentCanvasGroup) {
        CanvasGroup* cg = parentCanvasGroup;
        fadeTween_.Kill();
        SetFader(0, true, false);
        fadeTween_ =
            TweenFade(cg, 1.f, durationAnim).OnComplete([cg] { cg->SetInteractable(true); });
    }
}

void AnimPopupBase::ClosePopup() {
    // A second close would cut the running one short and lose its callbacks.
    if (!isNowActive) return;
    LeaveActiveList();
    isNowActive = false;
    if (parentCanvasGroup) {
        CanvasGroup* cg = parentCanvasGroup;
        cg->SetInteractable(false);
        fadeTween_.Kill();
        fadeTween_ =
            TweenFade(cg, 0.f, durationAnim).OnComplete([cg] { cg->SetBlocksRaycasts(false); });
    }
    // The callbacks of this close are taken now: one added by a later opening belongs to
    // that opening's close.
    auto callbacks = std::move(onCloseEvent);
    onCloseEvent.clear();
    auto run = [callbacks = std::move(callbacks)] {
        for (auto& cb : callbacks)
            if (cb) cb();
    };
    if (!contentParent) {
        run();  // nothing to wait for
        return;
    }
    closing_ = true;
    scaleTween_.Kill();
    scaleTween_ = ContentOut().SetLink(this).OnComplete([this, run = std::move(run)] {
        closing_ = false;
        run();
    });
}

Tween AnimPopupBase::ContentIn() {
    // A finished shrink leaves the content at 0.1, so the start size is set anew for each opening.
    contentParent->SetLocalScale(Vector3::zero());
    return TweenScale(contentParent, 1.f, durationAnim).SetEase(Ease::OutBack);
}

Tween AnimPopupBase::ContentOut() {
    return TweenScale(contentParent, 0.1f, durationAnim).SetEase(Ease::InBack);
}

void AnimPopupBase::FinishClosing() {
    if (!closing_) return;
    // Cleared before the tweens are completed: completing the shrink runs the close callbacks, and
    // one that shows this popup again would otherwise enter here a second time.
    closing_ = false;
    fadeTween_.Complete();
    scaleTween_.Complete();
}
