#pragma once
#include <deque>
#include <string>

#include "engine/core/MonoSingleton.h"
#include "engine/tween/AnimationCurve.h"
#include "progress/ScoreType.h"

namespace engine {
class Text;
class CanvasGroup;
}  // namespace engine

// A banner waiting its turn.
struct AnimValue {
    ScoreType scoreType = ScoreType::COMBO;
    int multiplier = 0;
    int score = 0;
};

// The combo banner: "COMBO x3" in sprite digits, one banner at a time, later ones queued.
class BonusInfo : public engine::MonoSingleton<BonusInfo> {
  public:
    // Settings.
    std::string comboText = "<sprite=10> <sprite=11>";
    std::string streakText = "<sprite=22> <sprite=23>";
    float delayFirstTime = 1.0f;
    float deltaTimeFadeIn = 0.05f;
    float punchScaleDuration = 0.3f;
    float desScaleValue = 0.2f;
    engine::AnimationCurve scaleCurve = DefaultScaleCurve();
    float delayFadeOut = 0.5f;
    float fadeOutDuration = 0.3f;
    float deltaPosY = 100;
    engine::Text* txtCombo = nullptr;
    engine::Text* txtStreak = nullptr;
    engine::CanvasGroup* content = nullptr;

    void Start() override;
    void PlayBonus(ScoreType scoreType, int multiply, int score);
    void RestartGame();
    void PlayAnim(ScoreType scoreType, int multiply, int score, float startingDelay);
    void PlayNextAnim();
    void SetString(std::string& builder, bool isStreak, int multiply) const;

    bool IsPlayingAnim() const { return isPlayingAnim; }
    const std::deque<AnimValue>& TweensValue() const { return tweensValue; }
    bool WantsUpdate() const override { return false; }

    // Settles from the grown size with one soft bounce.
    static engine::AnimationCurve DefaultScaleCurve();

    std::deque<AnimValue> tweensValue;
    bool isPlayingAnim = false;
    engine::Vector3 localPos;
    std::string str;
};
