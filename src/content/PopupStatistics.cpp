/*
 * Builds the statistics popup from top to bottom, with the height of the figures box setting where
 * everything below it goes. The captions and first values come from PlayerStats::Lines on a
 * default Summary, so the number of rows follows that list. The value labels, the chart area and
 * its two texts are handed to the popup as fields, and the root is activated after that.
 */
#include "content/MenuParts.h"
#include "content/PopupStyle.h"
#include "content/PopupTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/PlayerStats.h"
#include "ui/StatisticsPopup.h"

using namespace engine;

using namespace PopupStyle;
using namespace MenuParts;

namespace {
constexpr Vector2 kPanel{900, 1360};
constexpr Vector2 kChart{700, 300};
constexpr float kLineHeight = 74;
}  // namespace

namespace PopupTemplates {

// The statistics: the profile's figures in a box, two to a row, and below them the last
// matches' scores against their goals, drawn as a small bar garden.
PopupBase* MakeStatistics(RectTransform* parent) {
    auto* pu = NewPopup<StatisticsPopup>(parent, "StatisticsPopup", PUType::STATISTICS, true);
    GameObject* root = pu->gameObject();
    pu->btnCloseBG = ClosingBackdrop(root->transform(), kBackdropAlpha);

    // The extra 100 units lie above the panel: content reaches from 730 to -730, the panel from
    // 630 to -730.
    RectTransform* c = Content(root->transform(), {kPanel.x, kPanel.y + 100}, {0, 20});
    pu->contentParent = c;
    Panel(c, kPanel, {0, -50});
    Ribbon(c, "ribbon_green", "Statistics", {0, kPanel.y / 2 + 10}, 760);
    CloseButton(c, {400, kPanel.y / 2 - 80}, [pu] { pu->ClosePopup(); });

    // One line per figure, caption on the left and the value on the right.
    const auto lines = PlayerStats::Lines(PlayerStats::Summary{});
    // 20 units of padding at top and bottom: six lines would give 6 * 74 + 40 = 484.
    const float boxHeight = kLineHeight * static_cast<float>(lines.size()) + 40;
    // The box's top edge stays at 530 (680 - 150) whatever its height, so more lines only grow it
    // downwards.
    Image* box = Box(c, {780, boxHeight}, {0, kPanel.y / 2 - 150 - boxHeight / 2});
    box->gameObject()->name = "Figures";
    RectTransform* b = box->transform();
    // Centre of the first line, measured from the box's middle. For six lines it is 242 - 20 - 37
    // = 185, and the last ends up at -185.
    float y = boxHeight / 2 - 20 - kLineHeight / 2;
    for (const auto& [caption, value] : lines) {
        Label(b, "Lbl" + caption, caption, 46, kInk, {440, kLineHeight}, {-130, y},
              TextAnchor::MiddleLeft);
        // Values are stored in the order of Lines, so an index here matches the same index there.
        pu->txtValues.push_back(Label(b, "Txt" + caption, value, 50, kGoldInk, {260, kLineHeight},
                                      {230, y}, TextAnchor::MiddleRight));
        y -= kLineHeight;
    }

    // 40 units under the box. With n lines the chart frame ends at 20 - 74n, so ten lines (-720)
    // still fit above the panel's bottom at -730 and eleven do not.
    const float chartTop = kPanel.y / 2 - 150 - boxHeight - 40;
    Label(c, "LblChart", "Last matches: score and goal", 44, kInkSoft, {780, 60},
          {0, chartTop - 30});
    // The frame's top edge meets the bottom of the 60 tall heading, at chartTop - 60.
    Image* frame = Box(c, {kChart.x + 60, kChart.y + 70}, {0, chartTop - 95 - kChart.y / 2});
    frame->gameObject()->name = "Chart";
    RectTransform* chart = Node(frame->transform(), "Bars", kChart, {0, -5});
    pu->chartArea = chart;
    // Sits in the strip above the bars, which end at 145 within the frame.
    pu->txtChartScale = Label(frame->transform(), "TxtScale", "", 30, kInkSoft, {200, 40},
                              {-kChart.x / 2 + 80, kChart.y / 2 + 14}, TextAnchor::MiddleLeft);
    pu->txtChartEmpty = Label(frame->transform(), "TxtEmpty", "Finish a level to see it here", 40,
                              kInkSoft, {kChart.x, 80}, {0, 0});
    root->SetActive(true);
    return pu;
}

}  // namespace PopupTemplates
