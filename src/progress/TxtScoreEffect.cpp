#include "progress/TxtScoreEffect.h"

#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
void SetAlpha(Graphic* g, float a) {
    if (!g) return;
    Color c = g->color();
    c.a = a;
    g->set_color(c);
}
}  // namespace

void TxtScoreEffect::SetupAndPlay(int score, const ScoreEffectParam&) {
    RectTransform* t = transform();
    DOKill(t);
    if (txtScoreInfo) DOKill(txtScoreInfo);
    if (imgStar) DOKill(imgStar);

    if (txtScoreInfo) txtScoreInfo->set_text(Label(score));
    t->set_localScale({1, 1, 1});
    SetAlpha(txtScoreInfo, 0);
    SetAlpha(imgStar, 0);

    DOScale(t, 1.5f, durationFirst).SetEase(scaleEase);
    if (txtScoreInfo) DOFade(txtScoreInfo, 1, durationFirst).SetEase(scaleEase);
    if (imgStar) DOFade(imgStar, 1, durationFirst).SetEase(scaleEase);

    const float later = delay + durationFirst;
    DOLocalMoveY(t, t->localPosition().y + yDeltaPos, durationSecond)
        .SetEase(moveEase)
        .SetDelay(later);
    if (imgStar) DOFade(imgStar, 0, durationSecond).SetDelay(later);
    // Linked to this effect: the text may outlive it when the effect alone is destroyed.
    auto hide = [this] { gameObject()->SetActive(false); };
    if (txtScoreInfo)
        DOFade(txtScoreInfo, 0, durationSecond).SetDelay(later).SetLink(this).OnComplete(hide);
    else
        DOVirtual::DelayedCall(later + durationSecond, hide, false).SetLink(this);
}
