#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "ui/PopupBase.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Celebrates rotates received: the card grows in and settles, the amount fades in, then
// a tap-to-continue prompt pulses until the player taps. Taps before the prompt shows do
// nothing; the back key closes it at any time.
class PClaimRotate : public PopupBase {
  public:
    float imgCardStartScale = 0.4f;
    float maxUICardScale = 1.4f;
    float timeToMaxUIScale = 0.45f;
    float timeToNormalScale = 0.45f;
    float timeToNormalTxtQuantity = 0.1f;
    float txtQuantityStartScale = 1.5f;
    engine::Vector3 punchScale{0.12f, 0.12f, 0};
    float durationPunch = 0.5f;
    float vibrato = 6;  // used as a whole number
    float elasticiity = 0.6f;
    float timeWaitNextPunch = 0.5f;
    engine::Text* txtQuantity = nullptr;
    engine::GameObject* goTapToContinue = nullptr;
    engine::RectTransform* transformImgUI = nullptr;
    engine::GameObject* goFxBuyRotate = nullptr;
    bool canSkip = false;

    void SetData(int amountRotate);
    void InitView(int amountRotate);
    void PlayEffect();
    void OnClickSkip();
    void ClosePopup() override;

    bool IsPunching() const { return !punchLoop_.isDone(); }

  private:
    engine::Routine PunchLoop();
    void StopEffect();
    engine::Sequence sequence_;
    engine::Tween fadeTween_, scaleTween_, punch_;
    engine::Coroutine punchLoop_;
};
