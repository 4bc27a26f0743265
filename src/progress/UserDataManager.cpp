#include "progress/UserDataManager.h"

#include "services/AnalyticManager.h"

void UserDataManager::OnInitData() {
    dataModel = std::make_unique<UserDataModel>();
    dataModel->OnInit();
    linkData = "userData.dat";
}

void UserDataManager::SetTutStep(int step) {
    dataModel->tutorialStep = step;
    Save();
}

void UserDataManager::RotateChangeAmount(int rotate, bool isNeedToShowAnim) {
    dataModel->rotateItem += rotate;
    // With the animation the gain is announced by ShopEffect when the shop closes.
    if (!isNeedToShowAnim) OnChangeRotate.Invoke(false);
    Save();
}

void UserDataManager::ShopEffect() {
    if (tempRotateClaimed <= 0) return;
    OnChangeRotate.Invoke(true);
    tempRotateClaimed = 0;
}

void UserDataManager::CoinAmountChange(int amount, const std::string& reason) {
    dataModel->coin += amount;
    OnChangeCoin.Invoke(dataModel->coin);
    Save();
    if (AnalyticManager::IsAlive()) AnalyticManager::instance->LogCoinChange(amount, reason);
}

void UserDataManager::SetMoveCount(int inMoveCount) {
    dataModel->moveCountTotal = inMoveCount;
}

void UserDataManager::SetupSound(bool isSfx) {
    dataModel->isSfxOn = isSfx;
    Save();
}

void UserDataManager::SetupVibrate(bool isVibrate) {
    dataModel->isVibrateOn = isVibrate;
    Save();
}

void UserDataManager::IncreaseGameover() {
    dataModel->gameoverCount += 1;
    dataModel->losingALvlCount += 1;
    Save();
}

void UserDataManager::Rated() {
    dataModel->isRated = true;
    Save();
}

void UserDataManager::FinishMatch() {
    dataModel->matchCount += 1;
    Save();
}

void UserDataManager::SetNewMatch(bool isNewMatch) {
    dataModel->isNewMatch = isNewMatch;
    Save();
}

void UserDataManager::AddPlayTime(int playTime) {
    dataModel->playTimeThisMatch += playTime;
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
    Save();
}

void UserDataManager::SetDPI(float dpi) {
    dataModel->screenDPI = dpi;
    Save();
}
