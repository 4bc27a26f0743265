#pragma once
#include "core/RotateSide.h"

class BonusInfo;
namespace engine {
class Button;
}  // namespace engine
class DisplayRotate;
class EffectManager;
namespace engine {
class GameObject;
}  // namespace engine
class GoalManager;
namespace engine {
class Image;
class RectTransform;
}  // namespace engine
class RotateBtn;
class ScoreManager;
class SoundManager;

// The match screen's score, goal, level, combo, rotate-counter and effect parts, built as
// an editor would author them, into the places the match scene leaves for them.
namespace MatchLoopParts {

// The score text "120/300" with its star (where butterflies land) and the goal bar.
ScoreManager* BuildScoreArea(engine::RectTransform* scoreArea);
// "Level N" with the held rank's icon before it and, on a rank's level, its icon after.
GoalManager* BuildLevelDisplay(engine::RectTransform* topBar);
// The combo banner over the board: "COMBO x3" in sprite letters.
BonusInfo* BuildComboBanner(engine::RectTransform* bannerArea);
// The rotate counter between the board and the tray; a tap opens the shop.
DisplayRotate* BuildRotateCounter(engine::RectTransform* counterArea);
// The effect layer and its templates; butterflies land on `scoreTarget`.
EffectManager* BuildEffects(engine::RectTransform* layer, engine::RectTransform* scoreTarget);
// The burst a tile plays where it clears (a template for the effects' pool).
engine::GameObject* MakeTileBurst(engine::RectTransform* parent);
// The sound manager with the synthesised sound table.
SoundManager* BuildSound(engine::RectTransform* parent);
// A balance badge on a piece's rotate button.
RotateBtn* AttachRotateBadge(engine::GameObject* rotateButton, engine::Button* button,
                             engine::Image* icon, Side side);

// All of the above into the match scene's "ScoreArea", "TopBar", "ComboBanner" and
// "RotateCounter"; the effect layer goes on top of them under `match`.
void BuildAll(engine::RectTransform* match);

// The sheet the banner's <sprite=N> tags pick from: 0-9 combo digits, 10 "COMBO",
// 11 "x", 12-21 streak digits, 22 "STREAK", 23 "x".
const char* ComboSheetSprite(int index);

}  // namespace MatchLoopParts
