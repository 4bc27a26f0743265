/*
 * Changes the player's profile in memory and, for most operations, writes it to disk in the same
 * call. Additions to balances and counters go through SaturatingAdd, so they stop at the end of
 * their range. Coin changes made during play update the balance, signal listeners, save, then log
 * to analytics. Rewards take two steps: an Owe call records the debt in memory, and a Claim, a
 * Forgo or the next start's OnLoaded clears it.
 */
#include "progress/UserDataManager.h"

#include "progress/Saturating.h"
#include "services/AnalyticFacts.h"
#include "services/AnalyticManager.h"
#include "services/SoundManager.h"

using namespace engine;

namespace {
constexpr int kMax = UserDataModel::kMax;

void LogCoins(int amount, const std::string& reason) {
    // Without a live analytics manager only the log entry is dropped; the coin change itself
    // stands.
    if (AnalyticManager::IsAlive()) AnalyticManager::instance->LogCoinChange(amount, reason);
}
}  // namespace

void UserDataManager::Awake() {
    BaseUserDataManager::Awake();
    // A duplicate stops here, because the hooks below work through instance and not through this.
    if (instance != this) return;
    // The hooks capture nothing and look the manager up at each call, so calling one after this
    // object is gone does nothing and leaves the caller's values as they were.
    AnalyticFacts::fromProfile = [](AnalyticFacts& f) {
        const UserDataModel* profile = IsAlive() ? instance->DataModel() : nullptr;
        if (!profile) return;
        f.level = profile->level;
        f.matchCount = profile->matchCount;
        f.playTimeThisMatch = profile->playTimeThisMatch;
    };
    SoundManager::switchStore = {[](bool& sfx, bool& vibrate) {
                                     const UserDataModel* profile =
                                         IsAlive() ? instance->DataModel() : nullptr;
                                     if (!profile) return;
                                     sfx = profile->isSfxOn;
                                     vibrate = profile->isVibrateOn;
                                 },
                                 [](bool on) {
                                     if (IsAlive()) instance->SetupSound(on);
                                 },
                                 [](bool on) {
                                     if (IsAlive()) instance->SetupVibrate(on);
                                 }};
}

void UserDataManager::OnInitData() {
    // Must run before the setters below, which dereference dataModel without a check.
    dataModel = std::make_unique<UserDataModel>();
    dataModel->OnInit();
    linkData = UserDataModel::kFileName;
}

void UserDataManager::OnLoaded() {
    // Copied first, because the fields are zeroed before the amounts are logged.
    const int level = dataModel->levelRewardOwed, rank = dataModel->rankRewardOwed;
    if (level <= 0 && rank <= 0) return;
    if (level > 0)
        Debug::Log(StrCat("Paying the ", level, " coins of a level cleared in the last run"));
    if (rank > 0)
        Debug::Log(StrCat("Paying the ", rank, " coins of a rank reached in the last run"));
    dataModel->coin = SaturatingAdd(dataModel->coin, level, 0, kMax);
    dataModel->coin = SaturatingAdd(dataModel->coin, rank, 0, kMax);
    // Both debts are cleared before the one Save, so the next start cannot pay them again. With
    // 500 coins, 200 owed for the level and 50 for the rank, the file gets 750 and two zeros.
    dataModel->levelRewardOwed = 0;
    dataModel->rankRewardOwed = 0;
    Save();
    if (level > 0) LogCoins(level, kUnclaimedRewardReason);
    if (rank > 0) LogCoins(rank, kUnclaimedRankRewardReason);
}

void UserDataManager::SetTutStep(int step) {
    dataModel->tutorialStep = step;
    Save();
}

void UserDataManager::RotateChangeAmount(int rotate, bool isNeedToShowAnim) {
    // A negative rotate spends; the count stops at 0.
    dataModel->rotateItem = SaturatingAdd(dataModel->rotateItem, rotate, 0, kMax);
    // With the animation the gain is announced by ShopEffect when the shop closes.
    if (!isNeedToShowAnim) OnChangeRotate.Invoke(false);
    Save();
}

void UserDataManager::ShopEffect() {
    if (tempRotateClaimed <= 0) return;
    // Listeners run before the reset, so they can still read tempRotateClaimed.
    OnChangeRotate.Invoke(true);
    tempRotateClaimed = 0;
}

void UserDataManager::CoinAmountChange(int amount, const std::string& reason) {
    // A negative amount spends: 30 coins and -50 leave 0.
    dataModel->coin = SaturatingAdd(dataModel->coin, amount, 0, kMax);
    OnChangeCoin.Invoke(dataModel->coin);
    Save();
    LogCoins(amount, reason);
}

void UserDataManager::SetMoveCount(int inMoveCount) {
    // Takes the new total, not an increment.
    dataModel->moveCountTotal = std::max(inMoveCount, 0);
}

void UserDataManager::SetupSound(bool isSfx) {
    dataModel->isSfxOn = isSfx;
    Save();
}

void UserDataManager::SetupHint(bool isHint) {
    dataModel->isHintOn = isHint;
    Save();
}

void UserDataManager::RecordDrop(int groups, int largestGroup, int tiles) {
    if (!dataModel) return;
    PlayerStats::AddDrop(*dataModel, groups, largestGroup, tiles);
}

void UserDataManager::RecordMatchEnd(const PlayerStats::MatchRecord& match, int drops, int revives,
                                     int rotates) {
    if (!dataModel) return;
    PlayerStats::AddMatch(*dataModel, match, drops, revives, rotates);
    Save();
}

void UserDataManager::SetupVibrate(bool isVibrate) {
    dataModel->isVibrateOn = isVibrate;
    Save();
}

void UserDataManager::IncreaseGameover() {
    dataModel->gameoverCount = SaturatingAdd(dataModel->gameoverCount, 1, 0, kMax);
    // Counts losses on the current level only; SetupLevel resets it, while gameoverCount keeps
    // growing.
    dataModel->losingALvlCount = SaturatingAdd(dataModel->losingALvlCount, 1, 0, kMax);
    Save();
}

void UserDataManager::Rated() {
    dataModel->isRated = true;
    Save();
}

void UserDataManager::FinishMatch() {
    // The lower bound is 1 because matchCount numbers the current match, starting at 1.
    dataModel->matchCount = SaturatingAdd(dataModel->matchCount, 1, 1, kMax);
    Save();
}

void UserDataManager::SetNewMatch(bool isNewMatch) {
    dataModel->isNewMatch = isNewMatch;
    Save();
}

void UserDataManager::AddPlayTime(int playTime) {
    // A clock set back while away gives a negative stretch: it adds nothing.
    dataModel->playTimeThisMatch =
        SaturatingAdd(dataModel->playTimeThisMatch, playTime < 0 ? 0 : playTime, 0, kMax);
    Save();
}

void UserDataManager::ResetPlayTime() {
    dataModel->playTimeThisMatch = 0;
    Save();
}

void UserDataManager::SetupLevel(int level) {
    dataModel->level = level;
    dataModel->timeStampStartLvl = Helper::GetTimestampSecond();
    dataModel->losingALvlCount = 0;
    // This write also stores rewards just recorded by the Owe calls, so those must come before
    // SetupLevel.
    Save();
}

void UserDataManager::SetDPI(float dpi) {
    dataModel->screenDPI = dpi;
    Save();
}

void UserDataManager::OweLevelReward(int coins) {
    // Replaces an earlier debt, where OweRankReward adds to it: 300 then 200 leaves 200 here but
    // 500 there.
    dataModel->levelRewardOwed = std::clamp(coins, 0, UserDataModel::kMaxLevelReward);
}

void UserDataManager::ClaimLevelReward(int amount, const std::string& reason) {
    Claim(&UserDataModel::levelRewardOwed, amount, reason);
}

void UserDataManager::ForgoLevelReward() {
    Forgo(&UserDataModel::levelRewardOwed);
}

void UserDataManager::OweRankReward(int coins) {
    dataModel->rankRewardOwed = SaturatingAdd(dataModel->rankRewardOwed, std::max(coins, 0), 0,
                                              UserDataModel::kMaxRankReward);
}

void UserDataManager::ClaimRankReward(int amount, const std::string& reason) {
    Claim(&UserDataModel::rankRewardOwed, amount, reason);
}

void UserDataManager::ForgoRankReward() {
    Forgo(&UserDataModel::rankRewardOwed);
}

// The member pointer picks which debt to clear. The amount is paid as given and not compared with
// that debt: with 100 owed, a claim of 200 pays 200 and clears the 100.
void UserDataManager::Claim(int UserDataModel::*owed, int amount, const std::string& reason) {
    dataModel->coin = SaturatingAdd(dataModel->coin, amount, 0, kMax);
    (*dataModel).*owed = 0;
    OnChangeCoin.Invoke(dataModel->coin);
    Save();
    LogCoins(amount, reason);
}

void UserDataManager::Forgo(int UserDataModel::*owed) {
    // A claim leaves the debt at 0, so a Forgo that follows it writes nothing.
    if ((*dataModel).*owed == 0) return;
    (*dataModel).*owed = 0;
    Save();
}
