/*
 * Gathers the player's rating state, game-over count, current time, last ad time and wait, and
 * leaves the decision to CompleteLevelPU. Without a profile the answer is no.
 */
#include "ui/RatingSchedule.h"

#include "engine/core/Helper.h"
#include "progress/RemoteConfigManager.h"
#include "progress/UserDataManager.h"
#include "ui/CompleteLevelPU.h"

using namespace engine;

bool RatingSchedule::IsDue() {
    if (!UserDataManager::IsAlive() || !UserDataManager::instance->DataModel()) return false;
    const UserDataModel& p = *UserDataManager::instance->DataModel();
    const int64_t lastAd = lastAdTimeStamp ? lastAdTimeStamp() : 0;
    int64_t wait = 0;
    // A registered wait wins over the remote setting; with neither, it stays 0.
    if (timeToShowRating)
        wait = timeToShowRating();
    else if (RemoteConfigManager::IsAlive())
        wait = RemoteConfigManager::instance->TimeShowRating();
    return CompleteLevelPU::IsRatingDue(p.isRated, p.gameoverCount, Helper::GetTimestampSecond(),
                                        lastAd, wait);
}
