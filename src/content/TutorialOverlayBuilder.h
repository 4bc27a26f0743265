#pragma once

namespace engine {
class RectTransform;
}  // namespace engine
class TutorialInGame;

// The tutorial as an editor would author it: the controller among the match's managers
// (it must wake after the level tables and before the board), and its overlay over the
// whole screen: the dimming, the continue button with its hint, the speech bubble with
// its two pointers, and the hand with its drag and click clips.
namespace TutorialOverlayBuilder {

// `match` is the inactive match root, `canvas` the screen's root canvas.
TutorialInGame* Build(engine::RectTransform* match, engine::RectTransform* canvas);
// What the steps lift as "the score panel": the whole panel with its goal bar.
void SetScorePanel(TutorialInGame* tutorial, engine::RectTransform* scoreArea);

}  // namespace TutorialOverlayBuilder
