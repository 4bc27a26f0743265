#include "ui/MatchPopupHooks.h"

#include "ui/RankingReward.h"

void MatchPopupHooks::Update() {
    if (goal_.get() == GoalManager::instance) return;
    Unhook();
    goal_ = GoalManager::instance;
    if (GoalManager* goal = goal_.get())
        rankHandler_ = goal->onRankGranted.Add(
            [](const RankingConfig& rank) { RankingReward::ShowFor(rank); });
}

void MatchPopupHooks::OnDestroy() {
    Unhook();
}

void MatchPopupHooks::Unhook() {
    // A goal that is gone took its handlers with it.
    if (GoalManager* goal = goal_.get()) goal->onRankGranted.Remove(rankHandler_);
    goal_.reset();
}
