/*
 * Fills the match's popup hooks with functions that open popups, and follows the current goal to
 * hear of granted ranks. Each frame Update compares the goal it holds with the live one and moves
 * the handler when they differ. OnDestroy removes that handler.
 */
#include "ui/MatchPopupHooks.h"

#include "core/MatchPopups.h"
#include "ui/OutOfSpacePU.h"
#include "ui/PopupManager.h"
#include "ui/RankingReward.h"

using namespace engine;

namespace {
void Open(PUType type) {
    if (PopupManager::IsAlive()) PopupManager::instance->ShowPopupBase(type, nullptr);
}
}  // namespace

void MatchPopupHooks::Awake() {
    answering_ = this;
    MatchPopups::showEndBanner = [](MatchEnd end) { OutOfSpacePU::ShowForEndState(end); };
    MatchPopups::showLoadingAdCover = [](bool show) {
        if (show)
            Open(PUType::LOADING_AD);
        else if (PopupManager::IsAlive())
            PopupManager::instance->ClosePopupByType(PUType::LOADING_AD);
    };
    MatchPopups::showTip = [] { Open(PUType::TIP); };
    MatchPopups::openShop = [] { Open(PUType::SHOP_MENU); };
}

void MatchPopupHooks::Update() {
    // Usually both are the same goal, or both null, and nothing is done; adding the handler again
    // would open the reward twice.
    if (goal_.get() == GoalManager::instance) return;
    Unhook();
    goal_ = GoalManager::instance;
    // With no goal yet, nothing is hooked and a later frame tries again.
    if (GoalManager* goal = goal_.get())
        rankHandler_ = goal->onRankGranted.Add(
            [](const RankingConfig& rank) { RankingReward::ShowFor(rank); });
}

void MatchPopupHooks::OnDestroy() {
    if (answering_ == this) {
        MatchPopups::Clear();
        answering_ = nullptr;
    }
    Unhook();
}

void MatchPopupHooks::Unhook() {
    // A goal that is gone took its handlers with it.
    if (GoalManager* goal = goal_.get()) goal->onRankGranted.Remove(rankHandler_);
    goal_.reset();
}
