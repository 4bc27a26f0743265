#pragma once
#include <optional>
#include <vector>

#include "core/HintRule.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// Shows a stuck player a drop: after a quiet pause the planner's piece pulses in its slot
// and the cells it would land on and clear glow in the tiles' colours, then it rests for
// the same pause and shows again. It never shows during the tutorial, a popup or a drag,
// or while hints are off in the profile, and it changes nothing in the match.
class HintPresenter : public engine::Behaviour {
  public:
    // Settings.
    engine::RectTransform* glowLayer = nullptr;  // above the board's tiles, below the popups
    float cellSize = 120;
    float pulseScale = 0.08f;  // the piece grows by this much at the top of a pulse
    float pulsePeriod = 0.8f;  // seconds per pulse
    float glowPeak = 0.9f;     // alpha of a glowing cell at its brightest

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The hint on screen, if any.
    const std::optional<HintRule::Suggestion>& Showing() const { return shown; }
    static inline HintPresenter* current = nullptr;

  private:
    bool Quiet() const;
    void Begin();
    void Stop();
    void Animate();
    engine::Image* GlowAt(size_t i);

    HintRule::Clock clock;
    std::optional<HintRule::Suggestion> shown;
    std::vector<engine::Image*> glows;
    float phase = 0;
    int dumpSection = -1;
};
