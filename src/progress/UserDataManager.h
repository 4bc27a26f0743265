#pragma once
#include <string>

#include "progress/BaseUserDataManager.h"
#include "progress/Signal.h"
#include "progress/UserDataModel.h"

// Owns the player's profile. Every operation saves at once, except ShopEffect,
// SetMoveCount and OweLevelReward. Balances and counters stop at the ends of their
// ranges instead of wrapping round.
class UserDataManager : public BaseUserDataManager<UserDataManager, UserDataModel> {
  public:
    static constexpr int APP_VERSION = 34;  // this build, as the remote version list names it

    int tempRotateClaimed = 0;    // rotates granted while the shop was open, not yet animated
    Signal<bool> OnChangeRotate;  // argument: play the gain animation
    Signal<int> OnChangeCoin;     // argument: the new balance

    void OnInitData() override;
    // A reward the last start left unclaimed is paid now.
    void OnLoaded() override;

    void SetTutStep(int step);
    void RotateChangeAmount(int rotate, bool isNeedToShowAnim);
    void ShopEffect();
    void CoinAmountChange(int amount, const std::string& reason);
    void SetMoveCount(int inMoveCount);
    void SetupSound(bool isSfx);
    void SetupVibrate(bool isVibrate);
    void IncreaseGameover();
    void Rated();
    void FinishMatch();
    void SetNewMatch(bool isNewMatch);
    void AddPlayTime(int playTime);
    void ResetPlayTime();
    void SetupLevel(int level);
    void SetDPI(float dpi);

    // The level just cleared owes `coins`. Not saved here: the level change that follows
    // at once writes both, so a crash can keep neither the level without its reward nor
    // the reward without its level.
    void OweLevelReward(int coins);
    int LevelRewardOwed() const { return dataModel->levelRewardOwed; }
    // Pays `amount` for the owed reward and settles it, in one write.
    void ClaimLevelReward(int amount, const std::string& reason);
    // The reward is given up (the popup closed without a claim).
    void ForgoLevelReward();
    static constexpr const char* kUnclaimedRewardReason = "CompleteLvlUnclaimed";
};
