#include "ui/CompleteLevelPU.h"

#include <string>

#include "core/InGameState.h"
#include "engine/core/Debug.h"
#include "engine/ui/Text.h"
#include "progress/UserDataManager.h"
#include "ui/ForcedAd.h"
#include "ui/PopupManager.h"
#include "ui/RatingSchedule.h"
#include "ui/RewardedVideo.h"

using namespace engine;

void CompleteLevelPU::Setup(int lvl, int goal, int score) {
    // The cleared level recorded what it owes in the profile; that is what is shown and paid.
    if (UserDataManager::IsAlive() && UserDataManager::instance->LevelRewardOwed() > 0)
        reward = UserDataManager::instance->LevelRewardOwed();
    if (txtLvl) txtLvl->SetText(StrCat("Level ", lvl));
    if (txtGoal) txtGoal->SetText(std::to_string(goal));
    if (txtScore) txtScore->SetText(std::to_string(score));
    if (txtReward) txtReward->SetText(StrCat("x", reward));
}

void CompleteLevelPU::ShowPopup() {
    AnimPopupBase::ShowPopup();
    if (InGameState::IsAlive()) InGameState::instance->SetupNewMatch(false);
    ForcedAd::ShowIfDue("GameOver", nullptr);
}

void CompleteLevelPU::ClaimNormal() {
    if (!isNowActive) return;  // one reward per showing
    if (UserDataManager::IsAlive())
        UserDataManager::instance->ClaimLevelReward(reward, "CompleteLvlClaimNormal");
    ClosePopup();
}

void CompleteLevelPU::ClaimDouble() {
    if (!isNowActive) return;
    RewardedVideo::Show([this] { ClaimDoubleReward(); }, "CompleteLevelDoubleReward");
}

void CompleteLevelPU::ClaimDoubleReward() {
    if (!isNowActive) return;
    if (UserDataManager::IsAlive())
        UserDataManager::instance->ClaimLevelReward(2 * reward, "CompleteLvlClaimDouble");
    ClosePopup();
}

void CompleteLevelPU::ClosePopup() {
    if (!isNowActive) return;  // a second close would start a second next level
    // Closed without a claim (the back key): the reward is given up, as it always was.
    if (UserDataManager::IsAlive()) UserDataManager::instance->ForgoLevelReward();
    onCloseEvent.push_back([] {
        if (InGameState::IsAlive()) InGameState::instance->WaitToRestartGame(false);
    });
    // After the next level is laid out, so the request shows over it.
    if (RatingSchedule::IsDue())
        onCloseEvent.push_back([] {
            if (PopupManager::IsAlive())
                PopupManager::instance->ShowPopupBase(PUType::RATING_GAME, nullptr);
        });
    AnimPopupBase::ClosePopup();
}

bool CompleteLevelPU::IsRatingDue(bool isRated, int gameoverCount, int64_t now,
                                  int64_t lastAdTimeStamp, int64_t timeToShowRating) {
    if (isRated) return false;
    if (gameoverCount <= 0 || gameoverCount % 3 != 0) return false;
    return now - lastAdTimeStamp >= timeToShowRating;
}
