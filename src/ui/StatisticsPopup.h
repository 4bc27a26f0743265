#pragma once
#include <vector>

#include "progress/PlayerStats.h"
#include "ui/AnimPopupBase.h"

class Image;
class RectTransform;
class Text;

// The player's own figures from the profile, and a chart of the last matches' scores
// against their goals: a bar per match, green when the level was cleared, with the goal
// marked across it. Filled afresh every time it opens.
class StatisticsPopup : public AnimPopupBase {
  public:
    // Settings: one value label per line of PlayerStats::Lines, in that order.
    std::vector<Text*> txtValues;
    RectTransform* chartArea = nullptr;  // the bars stand on its bottom edge
    Text* txtChartEmpty = nullptr;       // shown before the first finished match
    Text* txtChartScale = nullptr;       // optional: the chart's top value

    void ShowPopup() override;
    // Reads the profile and lays out the texts and the chart.
    void Refresh();
    const PlayerStats::Summary& Shown() const { return shown; }

  private:
    Image* BarAt(size_t i);
    Image* TickAt(size_t i);

    PlayerStats::Summary shown;
    std::vector<Image*> bars, ticks;
};
