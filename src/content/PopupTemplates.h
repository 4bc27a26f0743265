/*
 * Declares the popup factories and the lookup that finds one by name. The factories share one
 * signature, which lets Find keep them in a single table of function pointers.
 */
#pragma once
#include <string>

#include "engine/core/Prefab.h"

// A forward declaration is enough for returning pointers; the file that defines a factory needs
// the full type to convert its own popup class to it.
class PopupBase;

// The authored popup templates, one factory each. The popup table names them.
namespace PopupTemplates {

// A new factory needs a declaration here and an entry in Find's table; without the entry it cannot
// be reached by name. The parent is the node the popup's root is created under.
PopupBase* MakeNotiToast(engine::RectTransform* parent);
PopupBase* MakeAdError(engine::RectTransform* parent);
PopupBase* MakeLoadingAd(engine::RectTransform* parent);
PopupBase* MakeOutOfSpace(engine::RectTransform* parent);
PopupBase* MakeCompleteLevel(engine::RectTransform* parent);
PopupBase* MakeFailedLevel(engine::RectTransform* parent);
PopupBase* MakeTip(engine::RectTransform* parent);
PopupBase* MakeRankingReward(engine::RectTransform* parent);
PopupBase* MakeRankingScore(engine::RectTransform* parent);
PopupBase* MakeMenu(engine::RectTransform* parent);
PopupBase* MakePause(engine::RectTransform* parent);
PopupBase* MakeStatistics(engine::RectTransform* parent);
PopupBase* MakeGuide(engine::RectTransform* parent);
PopupBase* MakeRating(engine::RectTransform* parent);
PopupBase* MakeNewVersion(engine::RectTransform* parent);
PopupBase* MakeShop(engine::RectTransform* parent);
PopupBase* MakeOutOfRotate(engine::RectTransform* parent);
PopupBase* MakeClaimRotate(engine::RectTransform* parent);

// The factory a table row names ("CompleteLevelPU"), or none.
engine::PrefabOf<PopupBase> Find(const std::string& name);

}  // namespace PopupTemplates
