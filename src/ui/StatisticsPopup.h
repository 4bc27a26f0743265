#pragma once
#include <vector>

#include "progress/PlayerStats.h"
#include "ui/AnimPopupBase.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The player's own figures from the profile, and a chart of the last matches' scores
// against their goals: a bar per match, green when the level was cleared, with the goal
// marked across it. Filled afresh every time it opens.
class StatisticsPopup : public AnimPopupBase {
  public:
    // Settings: one value label per line of PlayerStats::Lines, in that order.
    std::vector<engine::Text*> txtValues;
    engine::RectTransform* chartArea = nullptr;  // the bars stand on its bottom edge
    engine::Text* txtChartEmpty = nullptr;       // shown before the first finished match
    engine::Text* txtChartScale = nullptr;       // optional: the chart's top value

    void ShowPopup() override;
    // Reads the profile and lays out the texts and the chart.
    void Refresh();
    const PlayerStats::Summary& Shown() const { return shown; }

  private:
    engine::Image* BarAt(size_t i);
    engine::Image* TickAt(size_t i);

    PlayerStats::Summary shown;
    std::vector<engine::Image*> bars, ticks;
};
