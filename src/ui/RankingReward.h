#pragma once
#include "engine/tween/Tween.h"
#include "progress/RankingConfig.h"
#include "ui/AnimPopupBase.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The rank reward: opened with the level-clear banner, it holds the screen invisibly,
// then bursts in with its celebration and pays the rank's coins once, doubled after a
// rewarded video.
class RankingReward : public AnimPopupBase {
  public:
    engine::Animation* animation = nullptr;  // the celebration
    engine::Image* imgIcon = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtReward = nullptr;
    engine::GameObject* objEffect = nullptr;  // hidden on close
    float delayShowPopup = 0.2f;
    int reward = 0;  // what the rank owes, as the profile recorded it with the level change

    // Opens the reward for a rank just granted.
    static RankingReward* ShowFor(const RankingConfig& rankingConfig);

    void ShowPopup() override;
    void RealShowPopup(const RankingConfig& rankingConfig);
    void ClosePopup() override;
    void ClaimNormal();
    void ClaimDouble();
    void ClaimDoubleReward();

  private:
    engine::Tween delayedShow_;
};
