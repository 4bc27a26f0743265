/*
 * Maps popup names to the factories that build them, so a popup can be chosen by a string from
 * data.
 */
#include "content/PopupTemplates.h"

#include <map>

using namespace engine;

namespace PopupTemplates {

PrefabOf<PopupBase> Find(const std::string& name) {
    // Built once, on the first call. Keys are matched exactly, including case, and need not
    // resemble the factory: "ShopManager" leads to MakeShop.
    static const std::map<std::string, PopupBase* (*)(RectTransform*)> kTemplates = {
        {"NotiToast", MakeNotiToast},
        {"AdErrorPopup", MakeAdError},
        {"LoadingAd", MakeLoadingAd},
        {"OutOfSpacePU", MakeOutOfSpace},
        {"CompleteLevelPU", MakeCompleteLevel},
        {"FailedLevelPU", MakeFailedLevel},
        {"TipPopup", MakeTip},
        {"RankingReward", MakeRankingReward},
        {"RankingScore", MakeRankingScore},
        {"MenuPU", MakeMenu},
        {"PausePopup", MakePause},
        {"StatisticsPopup", MakeStatistics},
        {"GuidePopup", MakeGuide},
        {"RatingPopup", MakeRating},
        {"NewVersionPU", MakeNewVersion},
        {"ShopManager", MakeShop},
        {"OutOfRotatePU", MakeOutOfRotate},
        {"PClaimRotate", MakeClaimRotate},
    };
    auto it = kTemplates.find(name);
    // An unknown name gives an empty result rather than an error, so callers have to check before
    // using it.
    if (it == kTemplates.end()) return nullptr;
    return it->second;
}

}  // namespace PopupTemplates
