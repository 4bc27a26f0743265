#pragma once
#include <string>

#include "engine/core/Prefab.h"

class PopupBase;

// The authored popup templates, one factory each. The popup table names them.
namespace PopupTemplates {

PopupBase* MakeNotiToast(RectTransform* parent);
PopupBase* MakeAdError(RectTransform* parent);
PopupBase* MakeLoadingAd(RectTransform* parent);
PopupBase* MakeOutOfSpace(RectTransform* parent);
PopupBase* MakeCompleteLevel(RectTransform* parent);
PopupBase* MakeFailedLevel(RectTransform* parent);
PopupBase* MakeTip(RectTransform* parent);
PopupBase* MakeRankingReward(RectTransform* parent);
PopupBase* MakeRankingScore(RectTransform* parent);
PopupBase* MakeMenu(RectTransform* parent);
PopupBase* MakePause(RectTransform* parent);
PopupBase* MakeGuide(RectTransform* parent);
PopupBase* MakeRating(RectTransform* parent);
PopupBase* MakeNewVersion(RectTransform* parent);
PopupBase* MakeShop(RectTransform* parent);
PopupBase* MakeOutOfRotate(RectTransform* parent);
PopupBase* MakeClaimRotate(RectTransform* parent);

// The factory a table row names ("CompleteLevelPU"), or none.
PrefabOf<PopupBase> Find(const std::string& name);

}  // namespace PopupTemplates
