#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "ui/PUType.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace engine

// Base of every window shown over the match. Popups are built once from their template,
// kept, and shown and hidden through their root fader; the manager orders them.
class PopupBase : public engine::Behaviour {
  public:
    engine::CanvasGroup* parentCanvasGroup = nullptr;
    engine::Button* btnCloseBG = nullptr;  // optional: tapping the backdrop closes
    engine::RectTransform* contentParent = nullptr;
    PUType id = PUType::GAME_OVER;
    bool isBackClose = true;
    int order = 0;
    std::vector<std::function<void()>> onCloseEvent;
    bool isNowActive = false;

    PUType Id() const { return id; }
    bool IsNowActive() const { return isNowActive; }
    bool IsBackClose() const { return isBackClose; }

    virtual bool Equals(const PopupBase* other) const { return other && other->id == id; }
    // The creation hook: runs once when the template has been built.
    void Awake() override;
    virtual void ClosePopup();
    virtual void ShowPopup();
    // Ends a close that is still animating, running its callbacks now. The manager calls
    // it before opening the popup again.
    virtual void FinishClosing() {}

    // The texts a player can read on the popup now, top of the tree first (state dump,
    // autoplay, tests).
    std::vector<std::string> VisibleTexts() const;

    void OnDestroy() override;

  protected:
    // Runs the close callbacks collected so far, once; callbacks added while they run
    // are kept for the next close.
    void RunCloseEvent();
    void SetFader(float alpha, bool blocks, bool interactable);
    void LeaveActiveList();
};
