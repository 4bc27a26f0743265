#pragma once
#include "engine/tween/Tween.h"
#include "ui/AnimPopupBase.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// A rule explained as a level starts. Its OK button appears only after a short wait, so
// the player reads before closing.
class TipPopup : public AnimPopupBase {
  public:
    engine::GameObject* firstContent = nullptr;
    engine::GameObject* secondContent = nullptr;
    engine::Button* btnOK = nullptr;
    float btnDelay = 2;
    engine::Text* txtTitle = nullptr;

    static constexpr const char* kTitleText = "More Tiles, More Scores!";

    // The 0-based level indexes that open a tip when they start after a cleared level.
    static bool IsTipLevel(int levelIndex);
    // Which panel the level shows: the first for 1, 5, 7 and 19, the second for 6, 8, 14, 24.
    static bool ShowsFirstContent(int levelIndex);

    void ShowPopup() override;

  private:
    engine::Tween okTween_;
};
