#include "content/PopupParts.h"
#include "content/PopupStyle.h"
#include "content/PopupTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/CompleteLevelPU.h"

using namespace engine;

using namespace PopupStyle;
using namespace PopupParts;

namespace PopupTemplates {

// The level-complete popup: the cleared level on a green ribbon, goal and score, the
// coin reward, and the two ways to take it.
PopupBase* MakeCompleteLevel(RectTransform* parent) {
    auto* pu = NewPopup<CompleteLevelPU>(parent, "CompleteLevelPU", PUType::COMPLETE_LVL,
                                         false);  // the reward is taken with a button
    GameObject* root = pu->gameObject();
    pu->reward = 10;
    Backdrop(root->transform());

    RectTransform* c = Content(root->transform(), {880, 1040}, {0, 40});
    pu->contentParent = c;
    Sunburst(c, {1200, 1200}, {0, 400}, 0.55f);
    Panel(c, {880, 940}, {0, -50});
    pu->txtLvl = Ribbon(c, "ribbon_green", "", {0, 410}, 860);

    pu->txtGoal = ValueBox(c, "TxtGoal", "Goal", {-190, 170});
    pu->txtScore = ValueBox(c, "TxtScore", "Score", {190, 170});

    Image* rewardBox = Box(c, {720, 200}, {0, -90});
    rewardBox->gameObject()->name = "RewardBox";
    Picture(rewardBox->transform(), "coin_pile", {200, 146}, {-120, 0});
    pu->txtReward =
        Label(rewardBox->transform(), "TxtReward", "", 100, kGoldInk, {300, 140}, {110, 0});

    TextButton(c, "BtnClaim", "btn_green", "Claim", {350, 140}, {-195, -370},
               [pu] { pu->ClaimNormal(); });
    VideoButton(c, "BtnClaimDouble", "x2", {350, 140}, {195, -370}, [pu] { pu->ClaimDouble(); });
    root->SetActive(true);
    return pu;
}

}  // namespace PopupTemplates
