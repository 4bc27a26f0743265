/*
 * Shows score banners one after another. PlayBonus starts a banner when idle and queues it
 * otherwise; PlayAnim sets the text and builds the tweens; the last fade's completion calls
 * PlayNextAnim, which plays the next entry or marks the banner idle. Start has to run first, since
 * it records the resting position that each banner is reset to.
 */
#include "progress/BonusInfo.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "progress/CustomTweenSequence.h"
#include "services/SoundManager.h"

using namespace engine;

AnimationCurve BonusInfo::DefaultScaleCurve() {
    return AnimationCurve(
        {{0, 0, 0, 3.2f}, {0.55f, 1.08f, 0, 0}, {0.8f, 0.98f, 0, 0}, {1, 1, 0, 0}});
}

void BonusInfo::Start() {
    if (!content) return;
    // Captured before a banner has moved the content; PlayAnim measures the upward drift from this
    // position.
    localPos = content->transform()->localPosition();
    content->SetAlpha(0);
}

void BonusInfo::PlayBonus(ScoreType scoreType, int multiply, int score) {
    if (isPlayingAnim) {
        tweensValue.push_back({scoreType, multiply, score});
        return;
    }
    isPlayingAnim = true;
    // Only a banner that finds the display idle waits delayFirstTime; queued ones follow with no
    // starting delay.
    PlayAnim(scoreType, multiply, score, delayFirstTime);
}

void BonusInfo::SetString(std::string& builder, bool isStreak, int multiply) const {
    builder.clear();
    builder += isStreak ? streakText : comboText;
    // Combo digits are sprites 0 to 9 and streak digits 12 to 21; the default label texts use the
    // sprites in between and after. A multiplier of 12 gives sprites 1 and 2 for a combo, 13 and
    // 14 for a streak.
    const int base = isStreak ? 12 : 0;
    if (multiply > 9) builder += "<sprite=" + std::to_string(base + multiply / 10) + ">";
    builder += "<sprite=" + std::to_string(base + multiply % 10) + ">";
}

void BonusInfo::PlayAnim(ScoreType scoreType, int multiply, int, float startingDelay) {
    if (!content) {
        // Nothing to show it on: let the queue move on as if it had played.
        PlayNextAnim();
        return;
    }
    RectTransform* body = content->transform();
    // The previous banner ended deltaPosY higher, so position and alpha are restored before each
    // run.
    body->SetLocalPosition(localPos);
    content->SetAlpha(0);

    // At most one label is active; a MATCH banner turns both off and leaves the text alone.
    if (txtCombo) txtCombo->gameObject()->SetActive(scoreType == ScoreType::COMBO);
    if (txtStreak) txtStreak->gameObject()->SetActive(scoreType == ScoreType::STREAK);
    if (scoreType != ScoreType::MATCH) {
        const bool streak = scoreType == ScoreType::STREAK;
        SetString(str, streak, multiply);
        if (Text* t = streak ? txtStreak : txtCombo) t->SetText(str);
    }
    // Starts at 1.2 with the default setting, so the scale tween below shrinks it to 1.
    const float grown = 1 + desScaleValue;
    transform()->SetLocalScale(Vector3(grown, grown, grown));

    const bool combo = scoreType == ScoreType::COMBO;
    // The banner can be destroyed while its tweens run, so the completion callback holds a weak
    // reference and checks it.
    Weak<BonusInfo> self(this);
    CustomTweenSequence seq;
    seq.Join(TweenFade(content, 1, deltaTimeFadeIn)
                 .SetDelay(startingDelay)
                 .SetUpdate(true)
                 .OnStart([combo] {
                     if (combo && SoundManager::IsAlive())
                         SoundManager::instance->PlaySoundByTypeName(SoundInfoType::COMBO);
                 }));
    // Nothing was appended before this, so it starts together with the fade-in. The move and
    // fade-out below wait for it to complete. With the defaults a first banner takes 1.0 + 0.3 +
    // 0.5 + 0.3 = 2.1 seconds, a queued one 1.1.
    seq.Append(TweenScale(transform(), 1.0f, punchScaleDuration)
                   .SetDelay(startingDelay)
                   .SetEase(scaleCurve)
                   .SetUpdate(true));
    seq.Join(TweenLocalMoveY(body, localPos.y + deltaPosY, fadeOutDuration)
                 .SetDelay(delayFadeOut)
                 .SetUpdate(true));
    seq.Append(TweenFade(content, 0, fadeOutDuration)
                   .SetDelay(delayFadeOut)
                   .SetUpdate(true)
                   .OnComplete([self] {
                       if (BonusInfo* b = self.get()) b->PlayNextAnim();
                   }));
    seq.Play();
}

void BonusInfo::PlayNextAnim() {
    if (tweensValue.empty()) {
        // Cleared only once the queue is empty; between queued banners it stays true, so new
        // requests keep joining the back.
        isPlayingAnim = false;
        return;
    }
    // Copied out before the pop, which destroys the queue's own entry.
    AnimValue next = tweensValue.front();
    tweensValue.pop_front();
    PlayAnim(next.scoreType, next.multiplier, next.score, 0);
}

void BonusInfo::RestartGame() {
    if (content) content->transform()->SetLocalPosition(localPos);
    tweensValue.clear();
    isPlayingAnim = false;
}
