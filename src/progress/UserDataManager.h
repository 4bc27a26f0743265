#pragma once
#include <string>

#include "progress/BaseUserDataManager.h"
#include "progress/Signal.h"
#include "progress/UserDataModel.h"

// Owns the player's profile. Every operation saves at once, except ShopEffect and
// SetMoveCount.
class UserDataManager : public BaseUserDataManager<UserDataManager, UserDataModel> {
  public:
    static constexpr int APP_VERSION = 34;  // this build, as the remote version list names it

    int tempRotateClaimed = 0;    // rotates granted while the shop was open, not yet animated
    Signal<bool> OnChangeRotate;  // argument: play the gain animation
    Signal<int> OnChangeCoin;     // argument: the new balance

    void OnInitData() override;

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
};
