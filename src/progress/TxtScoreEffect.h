/*
 * Declares a pooled score label, its two-phase timing and its text format.
 */
#pragma once
#include "engine/tween/Ease.h"
#include "progress/PoolElem.h"
#include "progress/ScoreEffectParam.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

// The "+N" that rises over a cleared group.
class TxtScoreEffect : public PoolElem {
  public:
    engine::Text* txtScoreInfo = nullptr;
    engine::Image* imgStar = nullptr;
    // Length of the first phase, shared by the growth and the fade-in.
    float durationFirst = 0.6f;
    engine::Ease scaleEase = engine::Ease::OutCubic;
    // Added to the local y at the moment SetupAndPlay runs.
    float yDeltaPos = 50;
    engine::Ease moveEase = engine::Ease::InBack;
    // Wait between the phases, counted from the end of the first.
    float delay = 1;
    float durationSecond = 0.8f;

    void SetupAndPlay(int score, const ScoreEffectParam& param);
    bool WantsUpdate() const override { return false; }

    static std::string Label(int score) { return "+" + std::to_string(score); }
};
