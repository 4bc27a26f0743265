/*
 * Turns the profile into a column of figures and a bar chart. Each opening calls Refresh before
 * the base class shows the popup, so the contents are laid out first. Refresh summarizes the
 * profile, writes the labels, then scales the recent matches to the chart area. Bars and goal
 * marks are kept in two pools that grow as needed, and spare ones are hidden rather than
 * destroyed.
 */
#include "ui/StatisticsPopup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/UserDataManager.h"

using namespace engine;

namespace {

constexpr float kGap = 6;          // between two bars, canvas units
constexpr float kMinBar = 8;       // a score of 0 still shows a stub
constexpr float kTickHeight = 10;  // the goal mark across a bar

Image* NewPicture(RectTransform* parent, const char* name, const char* sprite) {
    GameObject* go = GameObject::Create(name, parent);
    // Anchored bottom-left, so a position is "from the chart's corner".
    go->transform()->SetLayout({0, 0}, {0, 0}, {0.5f, 0}, {}, {10, 10});
    auto* img = go->AddComponent<Image>();
    img->SetSprite(Sprites::GetSliced(sprite, {0, 0}, 8, 8, 8, 8));
    img->SetType(Image::Type::Sliced);
    // The chart is only a picture and must not catch touches.
    img->SetRaycastTarget(false);
    return img;
}

}  // namespace

void StatisticsPopup::ShowPopup() {
    Refresh();
    AnimPopupBase::ShowPopup();
}

// Creates the missing bars up to index i, so the returned pointer is always valid and later
// refreshes reuse it.
Image* StatisticsPopup::BarAt(size_t i) {
    while (bars.size() <= i) bars.push_back(NewPicture(chartArea, "Bar", "stat_bar"));
    return bars[i];
}

Image* StatisticsPopup::TickAt(size_t i) {
    while (ticks.size() <= i) ticks.push_back(NewPicture(chartArea, "Goal", "stat_goal"));
    return ticks[i];
}

void StatisticsPopup::Refresh() {
    const UserDataModel* profile =
        UserDataManager::IsAlive() ? UserDataManager::instance->DataModel() : nullptr;
    // Without a profile an empty summary is shown instead of the figures from an earlier opening.
    shown = profile ? PlayerStats::Summarize(*profile) : PlayerStats::Summary{};
    const auto lines = PlayerStats::Lines(shown);
    for (size_t i = 0; i < txtValues.size() && i < lines.size(); ++i)
        if (txtValues[i]) txtValues[i]->SetText(lines[i].second);

    if (!chartArea) return;
    const auto& recent = shown.recent;
    if (txtChartEmpty) txtChartEmpty->gameObject()->SetActive(recent.empty());
    // Starting at 1 keeps the divisions below valid when every score and goal is 0.
    int top = 1;
    for (const auto& m : recent) top = std::max({top, m.score, m.goal});
    if (txtChartScale) txtChartScale->SetText(recent.empty() ? "" : std::to_string(top));

    const Vector2 area = chartArea->sizeDelta();
    // A slot is sized for a full history, so bars keep their width however few matches there are.
    const float slot = area.x / PlayerStats::kRecentMatches;
    const float width = std::max(slot - kGap, 2.f);
    // The newest match stands at the right edge, as on a timeline.
    const float first = area.x - slot * static_cast<float>(recent.size());
    for (size_t i = 0; i < recent.size(); ++i) {
        const auto& m = recent[i];
        const float x = first + slot * (static_cast<float>(i) + 0.5f);
        Image* bar = BarAt(i);
        // With a top of 200 and an area 300 high, a score of 50 gives 75; a score of 2 would give
        // 3 and is raised to 8.
        const float h = std::max(kMinBar, area.y * static_cast<float>(m.score) / top);
        bar->transform()->SetAnchoredPosition({x, 0});
        bar->transform()->SetSizeDelta({width, h});
        bar->SetColor(m.cleared ? Color::FromRGB(0x6DBE4B) : Color::FromRGB(0xF29A3A));
        bar->gameObject()->SetActive(true);
        Image* tick = TickAt(i);
        const float g = area.y * static_cast<float>(m.goal) / top;
        // Lowered by half the mark's height so that its middle lies on the goal: a goal at height
        // 150 puts the mark at 145. A goal near 0 stays on the chart's bottom edge.
        tick->transform()->SetAnchoredPosition({x, std::max(0.f, g - kTickHeight / 2)});
        tick->transform()->SetSizeDelta({width + kGap, kTickHeight});
        tick->SetColor(Color::FromRGB(0x6E4424));
        tick->gameObject()->SetActive(true);
    }
    // An earlier refresh may have shown more matches than this one.
    for (size_t i = recent.size(); i < bars.size(); ++i) bars[i]->gameObject()->SetActive(false);
    for (size_t i = recent.size(); i < ticks.size(); ++i) ticks[i]->gameObject()->SetActive(false);
}
