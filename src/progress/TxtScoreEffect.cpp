/*
 * Animates a score label in two phases: it grows and fades in, waits, then moves and fades out and
 * deactivates itself. All tweens are started together in SetupAndPlay, the second phase by means
 * of delays. The text and the star are both optional.
 */
#include "progress/TxtScoreEffect.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
void SetAlpha(Graphic* g, float a) {
    if (!g) return;
    Color c = g->color();
    c.a = a;
    g->SetColor(c);
}
}  // namespace

void TxtScoreEffect::SetupAndPlay(int score, const ScoreEffectParam&) {
    RectTransform* t = transform();
    // A reused label may still have tweens from its last run, which would compete with the new
    // ones.
    KillTweensOf(t);
    if (txtScoreInfo) KillTweensOf(txtScoreInfo);
    if (imgStar) KillTweensOf(imgStar);

    if (txtScoreInfo) txtScoreInfo->SetText(Label(score));
    t->SetLocalScale({1, 1, 1});
    SetAlpha(txtScoreInfo, 0);
    SetAlpha(imgStar, 0);

    TweenScale(t, 1.5f, durationFirst).SetEase(scaleEase);
    if (txtScoreInfo) TweenFade(txtScoreInfo, 1, durationFirst).SetEase(scaleEase);
    if (imgStar) TweenFade(imgStar, 1, durationFirst).SetEase(scaleEase);

    // With the defaults the second phase starts at 1 + 0.6 = 1.6 s and ends at 2.4 s.
    const float later = delay + durationFirst;
    // The target height is taken from the position at this call, so place the label before calling
    // SetupAndPlay.
    TweenLocalMoveY(t, t->localPosition().y + yDeltaPos, durationSecond)
        .SetEase(moveEase)
        .SetDelay(later);
    if (imgStar) TweenFade(imgStar, 0, durationSecond).SetDelay(later);
    // Linked to this effect: the text may outlive it when the effect alone is destroyed.
    auto hide = [this] { gameObject()->SetActive(false); };
    // Exactly one of these hides the label: the end of the text's fade or, with no text, a timer
    // of the same total length.
    if (txtScoreInfo)
        TweenFade(txtScoreInfo, 0, durationSecond).SetDelay(later).SetLink(this).OnComplete(hide);
    else
        Tweens::DelayedCall(later + durationSecond, hide, false).SetLink(this);
}
