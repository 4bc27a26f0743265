/*
 * Starts the first group itself and hangs later tweens on the completion of the last appended one,
 * while tracking which tween ends last. Set onComplete before Play, which attaches it.
 */
#include "progress/CustomTweenSequence.h"

using namespace engine;

void CustomTweenSequence::Join(Tween tween) {
    tweens.push_back(tween);
    tween.Pause();
    if (hasAppended_) {
        lastAppendTween.AddOnComplete([tween]() mutable { tween.Play(); });
    } else {
        firstPlayTween.push_back(tween);
    }
    // prevDuraion is when the last appended tween ends, which is when this one starts.
    const float end = tween.Duration(true) + tween.Delay() + prevDuraion;
    if (end > longestTweenDuration || !longestTween.IsActive()) {
        longestTween = tween;
        longestTweenDuration = end;
    }
}

void CustomTweenSequence::Append(Tween tween) {
    // Joined before lastAppendTween changes, or the tween would wait for itself.
    Join(tween);
    lastAppendTween = tween;
    hasAppended_ = true;
    prevDuraion += tween.Duration(true) + tween.Delay();
}

void CustomTweenSequence::Play() {
    if (onComplete && longestTween.IsActive()) longestTween.AddOnComplete(onComplete);
    for (Tween& t : firstPlayTween) t.Play();
}
