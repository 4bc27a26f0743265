// The score area and the level display of the match screen.
#include "content/LoopPartsStyle.h"
#include "content/MatchLoopParts.h"
#include "content/PreparedSprites.h"
#include "core/GoalManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/ScoreManager.h"

using namespace engine;

using namespace LoopPartsStyle;

namespace {
constexpr Vector2 kBarSize{600, 60};
// Leaves 8 units of the bar's background showing at each end and 10 above and below.
constexpr Vector2 kFillSize{584, 40};
constexpr float kBarY = -46;
constexpr float kScoreY = 34;
constexpr float kRankIconSize = 84;
}  // namespace

namespace MatchLoopParts {

ScoreManager* BuildScoreArea(RectTransform* area) {
    GameObject* go = Child(area, "Score", area->sizeDelta(), {});
    // Kept inactive while the component's fields are filled and activated as the last step, so
    // that hooks run on activation find the label, the fill and the flag in place.
    go->SetActive(false);
    auto* score = go->AddComponent<ScoreManager>();
    RectTransform* s = go->transform();

    Image* star = Picture(s, "ScoreStar", "score_star", {86, 86}, {-262, kScoreY});
    score->objScore = star->gameObject();
    score->txtScore = ShadowedLabel(s, "TxtScore", 76, kInk, Color::FromRGB(0xE8C89A, 0.9f),
                                    {520, 96}, {40, kScoreY});
    score->txtScore->SetText("0/0");

    Image* bar = Picture(s, "GoalBar", "score_bar_bg", kBarSize, {0, kBarY});
    GameObject* fill = Child(bar->transform(), "Fill", kFillSize, {});
    score->imgFill = fill->AddComponent<Image>();
    score->imgFill->SetSprite(Sprites::Get("score_bar_fill", kFillSize));
    score->imgFill->SetType(Image::Type::Filled);
    score->imgFill->SetFillMethod(Image::FillMethod::Horizontal);
    // The flag's position below is measured from the left end of the fill, so it is right only
    // while the bar fills from this side.
    score->imgFill->SetFillOrigin(static_cast<int>(Image::OriginHorizontal::Left));
    score->imgFill->SetFillAmount(0);
    score->imgFill->SetRaycastTarget(false);
    // The flag marks where the bar stands when the goal is reached.
    const float flagX = -kFillSize.x / 2 + kFillSize.x * score->maxPercentageFill;
    // With a maxPercentageFill of 0.5, flagX is -292 + 292 = 0 and the picture is placed at {18,
    // -16}. The value is read once, here; changing it on the component later does not move the
    // flag.
    Image* flag = Picture(s, "GoalFlag", "goal_flag", {64, 80}, {flagX + 18, kBarY + 30});
    score->objGoal = flag->gameObject();
    go->SetActive(true);
    return score;
}

GoalManager* BuildLevelDisplay(RectTransform* topBar) {
    GameObject* go = Child(topBar, "Level", {520, 120}, {0, 0});
    // Inactive until the fields are set, as in BuildScoreArea.
    go->SetActive(false);
    auto* goal = go->AddComponent<GoalManager>();
    RectTransform* l = go->transform();
    // Shares one constant with the two icons built below, so the manager's size and theirs cannot
    // drift apart.
    goal->rankIconSize = kRankIconSize;
    goal->imgCurRankIcon =
        Picture(l, "CurRank", "rank_01", {kRankIconSize, kRankIconSize}, {-190, 0});
    goal->txtLevel = ShadowedLabel(l, "TxtLevel", 64, kLevelInk, kLevelShadow, {280, 90}, {0, 2});
    goal->txtLevel->SetText(GoalManager::LevelText(1));
    goal->imgRankIcon = Picture(l, "NextRank", "rank_02", {kRankIconSize, kRankIconSize}, {190, 0});
    // Must come before the display is activated at the end. Otherwise that activation would enable
    // ReachWhenShown and queue the popups that follow kNextRankShown during the build, instead of
    // when the icon is first shown.
    goal->imgRankIcon->gameObject()->SetActive(false);
    // Shown only on a level that grants a rank, whose end opens the rank's reward.
    goal->imgRankIcon->gameObject()->AddComponent<PreparedSprites::ReachWhenShown>()->moment =
        PreparedSprites::kNextRankShown;
    go->SetActive(true);
    return goal;
}

}  // namespace MatchLoopParts
