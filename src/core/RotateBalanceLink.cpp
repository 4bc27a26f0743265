/*
 * Ties two callbacks to the match's rotate signal and the profile's, and keeps the ids needed to
 * remove them. An owner that is not alive when Subscribe runs is skipped.
 */
#include "core/RotateBalanceLink.h"

#include "core/InGameState.h"
#include "progress/UserDataManager.h"

using namespace engine;

void RotateBalanceLink::Subscribe(std::function<void(int)> onTotal,
                                  std::function<void(bool)> onChange) {
    // Drops earlier subscriptions first, as their ids are about to be overwritten.
    Unsubscribe();
    if (InGameState::IsAlive())
        rotateSub_ = InGameState::instance->onRotate.Add(std::move(onTotal));
    if (UserDataManager::IsAlive())
        changeSub_ = UserDataManager::instance->OnChangeRotate.Add(std::move(onChange));
}

void RotateBalanceLink::Unsubscribe() {
    if (rotateSub_ && InGameState::IsAlive()) InGameState::instance->onRotate.Remove(rotateSub_);
    if (changeSub_ && UserDataManager::IsAlive())
        UserDataManager::instance->OnChangeRotate.Remove(changeSub_);
    // 0 stands for not subscribed, which makes a repeated call, such as the destructor's, do
    // nothing.
    rotateSub_ = changeSub_ = 0;
}

int RotateBalanceLink::Total() {
    return InGameState::IsAlive() ? InGameState::instance->RotateAmountTotal() : 0;
}

int RotateBalanceLink::Claimed() {
    return UserDataManager::IsAlive() ? UserDataManager::instance->tempRotateClaimed : 0;
}
