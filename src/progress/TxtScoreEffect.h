#pragma once
#include "engine/tween/Ease.h"
#include "progress/PoolElem.h"
#include "progress/ScoreEffectParam.h"

class Text;
class Image;

// The "+N" that rises over a cleared group.
class TxtScoreEffect : public PoolElem {
  public:
    Text* txtScoreInfo = nullptr;
    Image* imgStar = nullptr;
    float durationFirst = 0.6f;
    Ease scaleEase = Ease::OutCubic;
    float yDeltaPos = 50;
    Ease moveEase = Ease::InBack;
    float delay = 1;
    float durationSecond = 0.8f;

    void SetupAndPlay(int score, const ScoreEffectParam& param);
    bool WantsUpdate() const override { return false; }

    static std::string Label(int score) { return "+" + std::to_string(score); }
};
