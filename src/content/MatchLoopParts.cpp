/*
 * Fills the named areas of a match screen with their working parts. BuildAll looks up each area by
 * name and skips the part whose area is absent, then adds the effect layer, which takes its
 * landing target from the score part and so must come after it.
 */
#include "content/MatchLoopParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "progress/ScoreManager.h"
#include "services/SoundManager.h"

using namespace engine;

namespace MatchLoopParts {

SoundManager* BuildSound(RectTransform* parent) {
    GameObject* go = GameObject::Create("SoundManager", parent);
    // Kept inactive until `audios` is set, so activation finds the table already filled.
    go->SetActive(false);
    auto* sound = go->AddComponent<SoundManager>();
    sound->audios = SoundManager::SynthesisedTable();
    go->SetActive(true);
    return sound;
}

void BuildAll(RectTransform* match) {
    ScoreManager* score = nullptr;
    if (RectTransform* area = match->Find("ScoreArea")) score = BuildScoreArea(area);
    if (RectTransform* bar = match->Find("TopBar")) BuildLevelDisplay(bar);
    if (RectTransform* banner = match->Find("ComboBanner")) BuildComboBanner(banner);
    if (RectTransform* counter = match->Find("RotateCounter")) BuildRotateCounter(counter);
    // Last child of the match: effects fly over the board, the tray and the score.
    GameObject* layer = GameObject::Create("EffectLayer", match);
    layer->transform()->StretchToParent();
    // The target is null when there is no score area or the score has no `objScore`.
    BuildEffects(layer->transform(),
                 score && score->objScore ? score->objScore->transform() : nullptr);
    if (!SoundManager::IsAlive()) BuildSound(match);
}

}  // namespace MatchLoopParts
