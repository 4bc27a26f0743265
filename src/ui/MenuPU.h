#pragma once
#include "engine/core/Math.h"
#include "ui/AnimPopupBase.h"

// The side menu: slides in from the left edge with an overshoot and slides back out.
// Its entries open the shop, the settings or the statistics (and leave), or tell that the
// leaderboard is coming.
class MenuPU : public AnimPopupBase {
  public:
    engine::Vector3 inPos{}, outPos{};
    bool isGetPos = false;

    static constexpr const char* kComingSoonText = "Coming Soon";
    static constexpr float kOffEdge = 55;  // how far past the left edge it hides

    void OnEnable() override;

    void OnClickLeaderBoard();
    void OnClickShop();
    void OnClickSettings();
    void OnClickStatistics();

  protected:
    engine::Tween ContentIn() override;
    engine::Tween ContentOut() override;

  private:
    void CapturePositions();
};
