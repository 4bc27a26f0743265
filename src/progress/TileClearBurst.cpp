#include "progress/TileClearBurst.h"

#include "engine/fx/ParticleSystem.h"

void TileClearBurst::Tint(Color tile) {
    if (petals) petals->set_color(tile);
    if (sparkles) sparkles->set_color(Color::Lerp(Color::white(), tile, sparkleTint));
}
