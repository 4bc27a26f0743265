/*
 * Takes a rank reward from opening to payout in two stages: ShowPopup only claims the screen, and
 * RealShowPopup then fills in the rank and schedules the visible entrance. Both claim paths end in
 * ClosePopup, which cancels an entrance still waiting. isNowActive guards the entrance, the claims
 * and the close, so a late call does nothing.
 */
#include "ui/RankingReward.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/fx/Animation.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Sprites.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/UserDataManager.h"
#include "ui/PopupManager.h"
#include "ui/RewardedVideo.h"

using namespace engine;

// Null comes back when no manager is alive or it yields no popup of this type. One that is already
// open is filled again and its wait restarts.
RankingReward* RankingReward::ShowFor(const RankingConfig& rankingConfig) {
    if (!PopupManager::IsAlive()) return nullptr;
    auto* pu = PopupManager::instance->ShowPopup<RankingReward>(PUType::RAKING_REWARD);
    if (pu) pu->RealShowPopup(rankingConfig);
    return pu;
}

void RankingReward::ShowPopup() {
    // Registered and swallowing touches, but not seen until RealShowPopup.
    isNowActive = true;
    SetFader(0, true, false);
}

void RankingReward::RealShowPopup(const RankingConfig& rankingConfig) {
    if (imgIcon) imgIcon->SetSprite(Sprites::Get(rankingConfig.icon));
    if (txtTitle) txtTitle->SetText(rankingConfig.name);
    // The level change recorded what the rank owes in the profile; that is what is shown
    // and paid.
    reward = rankingConfig.reward;
    // An owed 80 beats a configured 50: 80 is shown, a plain claim pays 80 and a double one 160.
    // With nothing owed, the 50 stays.
    if (UserDataManager::IsAlive() && UserDataManager::instance->RankRewardOwed() > 0)
        reward = UserDataManager::instance->RankRewardOwed();
    if (txtReward) txtReward->SetText(std::to_string(reward));
    // A second call during the wait would otherwise leave two entrances pending.
    delayedShow_.Kill();
    delayedShow_ = Tweens::DelayedCall(delayShowPopup, [this] {
                       if (!isNowActive) return;  // closed while waiting
                       AnimPopupBase::ShowPopup();
                       if (objEffect) {
                           objEffect->SetActive(true);
                           std::vector<ParticleSystem*> bursts;
                           objEffect->GetComponentsInChildren<ParticleSystem>(bursts);
                           for (auto* ps : bursts) ps->Play();
                       }
                       if (animation) animation->Play();
                   }).SetLink(this);
}

void RankingReward::ClosePopup() {
    if (!isNowActive) return;
    delayedShow_.Kill();
    // Closed without a claim: the rank's coins are given up, as the level's are.
    if (UserDataManager::IsAlive()) UserDataManager::instance->ForgoRankReward();
    AnimPopupBase::ClosePopup();
    if (objEffect) objEffect->SetActive(false);
}

void RankingReward::ClaimNormal() {
    if (!isNowActive) return;  // the rank pays once
    if (UserDataManager::IsAlive())
        UserDataManager::instance->ClaimRankReward(reward, "RankingClaimNormal");
    // Paying has to come before this, because ClosePopup gives up the rank's coins.
    ClosePopup();
}

void RankingReward::ClaimDouble() {
    if (!isNowActive) return;
    RewardedVideo::Show([this] { ClaimDoubleReward(); }, "RankingDoubleReward");
}

void RankingReward::ClaimDoubleReward() {
    // Checked again because the popup may have closed while the video ran; nothing is paid then.
    if (!isNowActive) return;
    if (UserDataManager::IsAlive())
        UserDataManager::instance->ClaimRankReward(2 * reward, "RankingClaimDouble");
    ClosePopup();
}
