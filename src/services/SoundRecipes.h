#pragma once
#include "services/SoundInfoType.h"
#include "services/SoundRecipe.h"

// The game's own sound table: one short recipe per sound kind.
class SoundRecipes {
  public:
    static SoundRecipe For(SoundInfoType type);
};
