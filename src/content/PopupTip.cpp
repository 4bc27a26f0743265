#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/PopupStyle.h"
#include "content/PopupTemplates.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/io/JsonUtility.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/TipPopup.h"

using namespace engine;

using namespace PopupStyle;

namespace {

constexpr float kTile = 92;

// Points of a group by its size, from the scoring table, so the tip never disagrees
// with the game; empty when the table cannot be read.
std::vector<int> GroupPoints() {
    std::vector<int> points;
    if (auto j = JsonUtility::ReadAsset("data/score_points.json")) {
        auto it = j->find("matchPoint");
        if (it != j->end() && it->is_array())
            for (const auto& v : *it)
                if (v.is_number_integer()) points.push_back(v.get<int>());
    }
    return points;
}

std::string PointsFor(const std::vector<int>& points, int tiles) {
    size_t i = static_cast<size_t>(tiles - 3);
    return i < points.size() ? StrCat("+", points[i]) : "";
}

// A row of tiles of one colour, centred on pos.
void TileRow(RectTransform* parent, int value, int count, Vector2 pos) {
    const std::string sprite = StrCat("tile_", value);
    for (int i = 0; i < count; ++i)
        Picture(parent, sprite, {kTile, kTile}, {pos.x + (i - (count - 1) / 2.f) * kTile, pos.y});
}

// Bigger groups: three tiles against five, with what each is worth.
GameObject* GroupSizePanel(RectTransform* parent) {
    RectTransform* p = Node(parent, "FirstContent", {800, 560}, {0, 40});
    auto points = GroupPoints();
    Box(p, {780, 170}, {0, 170})->gameObject()->name = "SmallGroup";
    TileRow(p, 5, 3, {-170, 170});
    Label(p, "SmallPoints", PointsFor(points, 3), 72, kGoldInk, {240, 110}, {240, 170});
    Box(p, {780, 170}, {0, -20})->gameObject()->name = "BigGroup";
    TileRow(p, 4, 5, {-120, -20});
    Label(p, "BigPoints", PointsFor(points, 5), 84, kGoldInk, {240, 110}, {290, -20});
    Label(p, "Caption", "Clear bigger groups of one colour to score far more points.", 44, kInk,
          {760, 150}, {0, -200});
    return p->gameObject();
}

// Combos: two groups cleared by one piece multiply the drop's points.
GameObject* ComboPanel(RectTransform* parent) {
    RectTransform* p = Node(parent, "SecondContent", {800, 560}, {0, 40});
    Box(p, {780, 340}, {0, 90})->gameObject()->name = "Combo";
    TileRow(p, 1, 3, {-200, 170});
    TileRow(p, 3, 3, {-200, 10});
    Picture(p, "popup_sparkle", {90, 90}, {10, 90});
    Label(p, "Multiplier", "x2", 120, kGoldInk, {260, 160}, {210, 90});
    Label(p, "Caption", "Clear several groups with one piece to multiply its points.", 44, kInk,
          {760, 150}, {0, -200});
    return p->gameObject();
}

}  // namespace

namespace PopupTemplates {

// A tip as a level starts: a gold ribbon, one of two illustrated panels, and an OK
// button that shows up after a moment.
PopupBase* MakeTip(RectTransform* parent) {
    auto* pu = NewPopup<TipPopup>(parent, "TipPopup", PUType::TIP, true);
    GameObject* root = pu->gameObject();
    pu->btnDelay = 2;
    Backdrop(root->transform());

    RectTransform* c = Content(root->transform(), {900, 1100}, {0, 40});
    pu->contentParent = c;
    Panel(c, {900, 1000}, {0, -40});
    pu->txtTitle = Ribbon(c, "ribbon_gold", "", {0, 440}, 900, 52);
    pu->firstContent = GroupSizePanel(c);
    pu->secondContent = ComboPanel(c);
    pu->btnOK = TextButton(c, "BtnOK", "btn_green", "OK", {320, 140}, {0, -400},
                           [pu] { pu->ClosePopup(); });
    root->SetActive(true);
    return pu;
}

}  // namespace PopupTemplates
