#pragma once
#include <memory>
#include <vector>

#include "engine/ui/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

// Turns the pointers fed to Input into pointer events on the objects under them. One
// live copy (current); it runs in the engine's Input phase. Per frame: the presses and
// releases in arrival order, then each pointer's movement (enter and exit), then drags.
class EventSystem : public UIBehaviour {
  public:
    static EventSystem* current() { return current_; }

    // A drag begins once the pointer is this many pixels from where it went down.
    int pixelDragThreshold = 10;

    // The object under a pointer that is down or hovering (mouse), or null.
    bool IsPointerOverGameObject(int pointerId = Input::kMousePointerId) const;
    // What lies under a screen point (window pixels, bottom-left origin).
    bool Raycast(Vector2 screen, RaycastResult& out);
    // The live event data of a pointer, or null.
    const PointerEventData* GetPointerData(int pointerId) const;
    // Runs one input step now; the Input hook calls it once a frame.
    void Process();

    bool WantsUpdate() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Pointer {
        PointerEventData data;
        bool inUse = false;
        bool down = false;
        bool movePending = false;
        bool hasPosition = false;
        Vector2 pending;  // screen position waiting for the movement step
    };
    Pointer& Get(int id);
    Pointer* Find(int id);
    void MoveTo(Pointer& p, Vector2 screen);
    void RaycastInto(Pointer& p);
    void Press(Pointer& p);
    void Release(Pointer& p);
    void Movement(Pointer& p);
    void Drag(Pointer& p);
    void FlushMove(Pointer& p);
    void ExitAndEnter(PointerEventData& d, GameObject* newEnter);
    void Forget(Pointer& p);

    static inline EventSystem* current_ = nullptr;
    std::vector<std::unique_ptr<Pointer>> pointers_;
    std::vector<PointerInputEvent> events_;
    UIDrawList list_;
};

}  // namespace engine
