/*
 * Tints one burst: petals fully, sparkles blended from white; unset parts are skipped.
 */
#include "progress/TileClearBurst.h"

#include "engine/fx/ParticleSystem.h"

using namespace engine;

void TileClearBurst::Tint(Color tile) {
    if (petals) petals->SetColor(tile);
    if (sparkles) sparkles->SetColor(Color::Lerp(Color::white(), tile, sparkleTint));
}
