#pragma once
#include "engine/core/Math.h"
#include "progress/PoolElem.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

// The burst where a tile clears: petals in the tile's colour with a few sparkles. One
// pooled template serves every colour; the tile tints the copy it is handed. It goes back
// to its pool when its petals, the longest-lived part, are gone.
class TileClearBurst : public PoolElem {
  public:
    engine::ParticleSystem* petals = nullptr;
    engine::ParticleSystem* sparkles = nullptr;
    // How much of the tile's colour the sparkles take; they stay mostly light.
    float sparkleTint = 0.3f;

    void Tint(engine::Color tile);
    bool WantsUpdate() const override { return false; }
};
