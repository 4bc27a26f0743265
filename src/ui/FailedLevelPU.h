#pragma once
#include "ui/AnimPopupBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The failed-level popup: revive for coins (the price rises with each revive of the
// match), revive once by video, or replay the level.
class FailedLevelPU : public AnimPopupBase {
  public:
    engine::Text* txtLvl = nullptr;
    engine::Text* txtGoal = nullptr;
    engine::Text* txtScore = nullptr;
    engine::Text* txtPrice = nullptr;
    engine::Button* btnAdRevive = nullptr;
    int revivePrice = 100;
    int addInPrice = 50;

    static constexpr const char* kTitleText = "Out of space";

    void Setup(int lvl, int goal, int score);
    // The coin price of the next revive of this match.
    int RevivePrice() const;
    void UseCoinToRevive();
    void WatchAdToRevive();
    void Revive();
    void Restart();
};
