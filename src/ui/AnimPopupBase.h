#pragma once
#include "engine/tween/Tween.h"
#include "ui/PopupBase.h"

// A popup that grows in with an overshoot and fades in, and shrinks away on close. Its
// buttons wake only once it is fully shown; its close callbacks run once it has shrunk,
// so whatever they open appears after it has gone.
class AnimPopupBase : public PopupBase {
  public:
    float durationAnim = 0.3f;

    void ShowPopup() override;
    void ClosePopup() override;

    // A close still animating when the popup is shown again ends at once, with its
    // callbacks, so it cannot hide the popup again or run the new opening's callbacks.
    void FinishClosing() override;

  protected:
    // How the content arrives and leaves (it has a contentParent): by default it grows
    // from nothing and shrinks to a tenth. The close callbacks wait for ContentOut.
    virtual engine::Tween ContentIn();
    virtual engine::Tween ContentOut();

  private:
    engine::Tween scaleTween_;
    engine::Tween fadeTween_;
    bool closing_ = false;
};
