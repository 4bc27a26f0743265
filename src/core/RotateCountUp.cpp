/*
 * Plays a count-up as three chained tweens: the badge grows, the number runs from start to start +
 * claimed, and the badge shrinks back to scale 1. Each tween is created in the completion callback
 * of the one before, so stopping one also keeps the later ones from starting. The display is
 * reached only through the callbacks in Steps.
 */
#include "core/RotateCountUp.h"

#include <charconv>
#include <memory>

#include "engine/core/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using namespace engine;

int RotateCountUp::ParseShown(const std::string& text) {
    int v = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    auto [p, ec] = std::from_chars(b, e, v);
    // The whole text must be a number: "12" gives 12, while "12x" or an empty text gives 0.
    return ec == std::errc() && p == e ? v : 0;
}

void RotateCountUp::Play(Object* owner, RectTransform* animated, const ButtonRotateAnimConfig& c,
                         int start, int claimed, Steps steps) {
    const float seconds = c.CountDuration(claimed);
    const int end = start + claimed;
    // The callbacks run after Play has returned, so they share ownership of the steps.
    auto s = std::make_shared<Steps>(std::move(steps));
    // The animated object may go before the owner does, so it is looked up again before shrinking.
    Weak<RectTransform> rt(animated);
    // A copy, because the later callbacks cannot rely on the caller's reference.
    const ButtonRotateAnimConfig cfg = c;
    // Every step is linked to the display that owns this count-up: once it is gone, the
    // steps end without a call, so `this` and the display behind the steps are never stale.
    grow_ = TweenScale(animated, cfg.maxScaleBtnAnim, cfg.timeScaleBtnAnim)
                .SetLink(owner)
                .OnComplete([this, owner, rt, cfg, seconds, start, end, s] {
                    count_ = Tweens::Float(
                                 0, 1, seconds,
                                 [s, start, end](float v) {
                                     if (s->show)
                                         s->show(ButtonRotateAnimConfig::CountValue(start, end, v));
                                 })
                                 .SetEase(cfg.EaseType)
                                 .SetLink(owner)
                                 .OnComplete([this, owner, rt, cfg, s, end] {
                                     if (s->countEnded) s->countEnded();
                                     // Shows the exact end value whatever the last eased step
                                     // displayed.
                                     if (s->show) s->show(end);
                                     if (RectTransform* t = rt.get())
                                         shrink_ = TweenScale(t, 1.0f, cfg.timeScaleBtnAnim)
                                                       .SetLink(owner)
                                                       .OnComplete([s] {
                                                           if (s->shrinkEnded) s->shrinkEnded();
                                                       });
                                 });
                    // If the badge went away while growing, the count just created is stopped.
                    if (!rt) count_.Kill();
                });
}
