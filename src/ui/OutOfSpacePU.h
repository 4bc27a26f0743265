#pragma once
#include <string>

#include "core/MatchEnd.h"
#include "engine/tween/Tween.h"
#include "ui/PopupBase.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

// The end-of-match banner ("Level Clear" / "Out of space"): the text fades in and rises,
// fades out, and the banner closes itself on a real-time timer, opening the result popup
// that the match's end state calls for.
class OutOfSpacePU : public PopupBase {
  public:
    engine::Text* txtNotiInfo = nullptr;
    engine::CanvasGroup* objText = nullptr;  // fades the text
    float startDelay = 0.5f;
    float startFadeDuration = 0.5f;
    float animDuration = 1;
    float fadeDuration = 0.5f;
    float delayFade = 0.5f;
    float delayTime = 1;
    float yDeltaPos = 150;
    float yStartPos = 0;
    bool isGetStartPos = false;

    static constexpr const char* kLevelClearText = "Level Clear";
    static constexpr const char* kOutOfSpaceText = "Out of space";

    // Opens the banner for a match that has just ended.
    static OutOfSpacePU* ShowForEndState(MatchEnd isGameOver);

    void Setup(const std::string& input);
    void OnEnable() override;
    void ShowPopup() override;
    void ClosePopup() override;

  private:
    void KillTweens();
    engine::Tween fadeIn_, rise_, fadeOut_, timer_;
};
