#pragma once
#include <cstdint>

#include "ui/AnimPopupBase.h"

namespace engine {
class Text;
}  // namespace engine

// The level-complete popup: the cleared level, its goal and score, and the coin reward,
// taken as is or doubled after a rewarded video. Closing it starts the next level.
class CompleteLevelPU : public AnimPopupBase {
  public:
    engine::Text* txtLvl = nullptr;
    engine::Text* txtGoal = nullptr;
    engine::Text* txtScore = nullptr;
    engine::Text* txtReward = nullptr;
    int reward = 10;  // replaced by what the profile says the cleared level owes

    void Setup(int lvl, int goal, int score);
    void ShowPopup() override;
    void ClosePopup() override;
    void ClaimNormal();
    void ClaimDouble();
    void ClaimDoubleReward();

    // Whether closing this popup should ask for a rating: never once rated; only while the
    // count of lost levels is a positive multiple of 3; and only when at least
    // timeToShowRating seconds have passed since the last full-screen ad.
    static bool IsRatingDue(bool isRated, int gameoverCount, int64_t now, int64_t lastAdTimeStamp,
                            int64_t timeToShowRating);
};
