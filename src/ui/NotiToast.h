#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "ui/PopupBase.h"

namespace engine {
class Text;
}  // namespace engine

// A short message that rises and fades over the match without stopping play. Messages
// queue; one equal to a message already waiting (or on screen) is dropped. Each message
// gives way after a real-time wait, so a frozen game clock never holds the queue.
class NotiToast : public PopupBase {
  public:
    engine::Text* txtNotiInfo = nullptr;
    float animDuration = 1;
    float fadeDuration = 0.5f;
    float delayFade = 0.5f;
    float delayTime = 1;
    float yDeltaPos = 150;
    std::vector<std::string> listNoti;  // head = the message on screen
    bool isPlayingAnim = false;
    float yStartPos = 0;
    engine::Color startingColor{};
    bool isGetStartPos = false;

    void OnEnable() override;
    void ShowPopup() override;
    void SetText(const std::string& txtInfo);

  private:
    void PlayAnim();
    void NextNoti();
    engine::Tween moveTween_, fadeTween_, timer_;
};
