#pragma once
#include <string>

#include "progress/BaseUserDataManager.h"
#include "progress/Signal.h"
#include "progress/UserDataModel.h"

// Owns the player's profile. Every operation saves at once, except ShopEffect,
// SetMoveCount, OweLevelReward and OweRankReward. Balances and counters stop at the ends of their
// ranges instead of wrapping round.
class UserDataManager : public BaseUserDataManager<UserDataManager, UserDataModel> {
  public:
    static constexpr int APP_VERSION = 34;  // this build, as the remote version list names it

    int tempRotateClaimed = 0;    // rotates granted while the shop was open, not yet animated
    Signal<bool> OnChangeRotate;  // argument: play the gain animation
    Signal<int> OnChangeCoin;     // argument: the new balance

    // Also tells analytics and sound where the profile's parts are read and kept.
    void Awake() override;
    void OnInitData() override;
    // Rewards the last run left unclaimed (the level's, the rank's) are paid now, in one
    // write.
    void OnLoaded() override;

    void SetTutStep(int step);
    void RotateChangeAmount(int rotate, bool isNeedToShowAnim);
    void ShopEffect();
    void CoinAmountChange(int amount, const std::string& reason);
    void SetMoveCount(int inMoveCount);
    void SetupSound(bool isSfx);
    void SetupVibrate(bool isVibrate);
    void SetupHint(bool isHint);
    // The player's statistics. A drop is kept in memory until the next save, as the move
    // count is; the end of a match saves.
    void RecordDrop(int groups, int largestGroup, int tiles);
    void RecordMatchEnd(const PlayerStats::MatchRecord& match, int drops, int revives, int rotates);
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

    // The same for the rank the cleared level reached: owed with the level change (added
    // to anything still owed), paid and settled by the rank popup's claim in one write,
    // given up by a close without a claim, paid at the next start otherwise. Each claim
    // settles only its own reward.
    void OweRankReward(int coins);
    int RankRewardOwed() const { return dataModel->rankRewardOwed; }
    void ClaimRankReward(int amount, const std::string& reason);
    void ForgoRankReward();
    static constexpr const char* kUnclaimedRankRewardReason = "RankingUnclaimed";

  private:
    // Pays `amount` and settles the reward `owed` names, in one write.
    void Claim(int UserDataModel::*owed, int amount, const std::string& reason);
    // Gives the reward up; a write only when something was owed.
    void Forgo(int UserDataModel::*owed);
};
