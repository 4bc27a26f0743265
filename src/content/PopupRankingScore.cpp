/*
 * Assembles the rank list popup as a tree of canvas nodes and returns it already active. The
 * number of rows comes from the rank configuration, and each row is a shell: its title and score
 * start blank and its icon image gets no sprite here. The popup receives the shells through
 * rankingScoreItems, ordered top to bottom. That list has to be filled before the root is
 * activated, which is the last step.
 */
#include <algorithm>

#include "content/PopupStyle.h"
#include "content/PopupTemplates.h"
#include "core/ThemeManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/RankingConfigs.h"
#include "ui/RankingScore.h"
#include "ui/RankingScoreItem.h"

using namespace engine;

using namespace PopupStyle;

namespace {

constexpr int kMaxRows = 12;  // what the panel has room for
// Rows are 96 tall, so this step leaves 8 units between neighbours.
constexpr float kRowStep = 104;

// Prefers the live theme's list; without a theme manager it loads the default file, so the count
// does not depend on one existing.
int RankCount() {
    if (ThemeManager::IsAlive())
        return static_cast<int>(ThemeManager::instance->RankingConfigs().rankingConfigsData.size());
    return static_cast<int>(
        RankingConfigs::Load(RankingConfigs::kDefaultFile).rankingConfigsData.size());
}

// Row 0 is centred at 560 and row 1 at 456. The twelfth (i = 11) lands at -584 with its lower edge
// at -632, still above the panel's bottom at -710.
RankingScoreItem* Row(RectTransform* parent, int i) {
    float y = 560 - i * kRowStep;
    GameObject* row = Node(parent, StrCat("Rank", i + 1), {800, 96}, {0, y})->gameObject();
    auto* bg = row->AddComponent<Image>();
    bg->SetSprite(Sprites::GetSliced("popup_row", {0, 0}, 34, 34, 34, 34));
    bg->SetType(Image::Type::Sliced);
    bg->SetRaycastTarget(false);
    auto* item = row->AddComponent<RankingScoreItem>();
    item->imgIcon =
        Node(row->transform(), "ImgIcon", {82, 82}, {-340, 0})->gameObject()->AddComponent<Image>();
    item->imgIcon->SetRaycastTarget(false);
    item->txtTitle = Label(row->transform(), "TxtTitle", "", 44, kInk, {440, 80}, {-60, 0},
                           TextAnchor::MiddleLeft);
    item->txtScore = Label(row->transform(), "TxtScore", "", 40, kInkSoft, {200, 80}, {270, 0},
                           TextAnchor::MiddleRight);
    return item;
}

}  // namespace

namespace PopupTemplates {

// The ranks of the garden, each with the level that grants it.
PopupBase* MakeRankingScore(RectTransform* parent) {
    auto* pu = NewPopup<RankingScore>(parent, "RankingScore", PUType::RANKING_SCORE, true);
    GameObject* root = pu->gameObject();
    Image* backdrop = Backdrop(root->transform());
    pu->btnCloseBG = backdrop->gameObject()->AddComponent<Button>();
    pu->btnCloseBG->transition = Selectable::Transition::None;

    RectTransform* c = Content(root->transform(), {900, 1560}, {0, 0});
    pu->contentParent = c;
    Panel(c, {900, 1400}, {0, -10});
    Ribbon(c, "ribbon_green", "Ranks", {0, 700}, 760);
    CloseButton(c, {410, 610}, [pu] { pu->ClosePopup(); });
    // Ranks past the cap get no row, and an empty configuration gives an empty list.
    int rows = std::min(kMaxRows, RankCount());
    for (int i = 0; i < rows; ++i) pu->rankingScoreItems.push_back(Row(c, i));
    root->SetActive(true);
    return pu;
}

}  // namespace PopupTemplates
