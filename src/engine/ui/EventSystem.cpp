/*
 * Turns queued pointer input into UI handler calls, from a hook on the engine's Input phase that
 * serves whichever instance is current_. Process takes events in order: a down raycasts and
 * presses, an up applies outstanding movement and then releases. Moves are only recorded, and the
 * latest position is applied at the end, with hover changes for the pointers before their drags.
 * Each pointer's state lives in its own slot, and handlers receive its PointerEventData and may
 * change it, so the code reads fields again after calling them.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

namespace {
// Longest time between two presses on one object that still counts up clicks, in unscaled time.
constexpr double kDoubleClickSeconds = 0.3;
// Zero until the hook is added, so enabling another instance later does not add a second one.
int hookId = 0;

// Input positions count y from the top of the window; raycasts and event data count it from the
// bottom.
Vector2 ToScreen(Vector2 windowPx) {
    return {windowPx.x, float(Screen::height) - windowPx.y};
}

// Finds the nearest object that is an ancestor of both, where an object counts as its own
// ancestor. Returns null when either is null or they share no parent.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parent())
        for (GameObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}
}  // namespace

void EventSystem::OnEnable() {
    if (current_ && current_ != this) {
        Debug::LogWarning("EventSystem: another one is live; this one stays idle");
        return;
    }
    current_ = this;
    if (!hookId)
        hookId = Engine::AddHook(Engine::Phase::Input, [] {
            if (current_) current_->Process();
        });
    UIRenderer::Install();
    UIDump::Install();
}

void EventSystem::OnDisable() {
    // An instance that stayed idle must not clear the state of the live one.
    if (current_ != this) return;
    current_ = nullptr;
    pointers_.clear();
}

EventSystem::Pointer* EventSystem::Find(int id) {
    for (auto& p : pointers_)
        if (p->inUse && p->data.pointerId == id) return p.get();
    return nullptr;
}

EventSystem::Pointer& EventSystem::Get(int id) {
    if (Pointer* p = Find(id)) return *p;
    // A touch that went up leaves its slot behind; the same finger id gets it back with
    // its click history, so double taps count.
    Pointer* slot = nullptr;
    // The first free slot is the fallback, and a free one with the same id replaces it: with slots
    // 3 and 5 free, a request for 5 passes over 3 and ends on 5.
    for (auto& p : pointers_)
        if (!p->inUse && (!slot || p->data.pointerId == id)) slot = p.get();
    // Slots are held by pointer, so growing the list does not move the ones that callers hold
    // references to.
    if (!slot) slot = pointers_.emplace_back(std::make_unique<Pointer>()).get();
    // Click history belongs to one pointer id, so a slot taken over from another id starts without
    // it. It is copied out first because the reset below wipes the slot.
    const bool same = slot->data.pointerId == id;
    Weak<GameObject> lastPress = same ? slot->data.lastPress : Weak<GameObject>{};
    const double clickTime = same ? slot->data.clickTime : 0;
    const int clickCount = same ? slot->data.clickCount : 0;
    *slot = Pointer{};
    slot->inUse = true;
    slot->data.pointerId = id;
    slot->data.lastPress = lastPress;
    slot->data.clickTime = clickTime;
    slot->data.clickCount = clickCount;
    return *slot;
}

const PointerEventData* EventSystem::GetPointerData(int id) const {
    for (auto& p : pointers_)
        if (p->inUse && p->data.pointerId == id) return &p->data;
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int id) const {
    const PointerEventData* d = GetPointerData(id);
    // False for an unknown pointer as well as for one that is over nothing.
    return d && d->pointerEnter.get();
}

bool EventSystem::Raycast(Vector2 screen, RaycastResult& out) {
    // A call from outside Process may come after changes to the window or the canvases, so the
    // layout and the draw list are refreshed first.
    Canvas::ForceUpdateCanvases();
    list_.Build();
    return GraphicRaycaster::Raycast(list_, screen, out);
}

void EventSystem::MoveTo(Pointer& p, Vector2 screen) {
    // The first known position gives a zero delta rather than a jump from the origin.
    p.data.delta = p.hasPosition ? screen - p.data.position : Vector2{};
    p.data.position = screen;
    p.hasPosition = true;
}

void EventSystem::RaycastInto(Pointer& p) {
    // Handlers may have moved, shown or hidden things since the last look.
    list_.Build();
    GraphicRaycaster::Raycast(list_, p.data.position, p.data.pointerCurrentRaycast);
}

void EventSystem::Process() {
    Canvas::ForceUpdateCanvases();
    Input::TakeEvents(events_);
    for (const PointerInputEvent& ev : events_) {
        Vector2 screen = ToScreen(ev.position);
        switch (ev.kind) {
            case PointerInputEvent::Kind::Down: {
                Pointer& p = Get(ev.pointerId);
                if (p.down) {  // already down: just movement
                    p.pending = screen;
                    p.movePending = true;
                    break;
                }
                // Movement that arrived before this press is delivered first, so handlers see
                // things in the order they happened.
                FlushMove(p);
                MoveTo(p, screen);
                p.down = true;
                RaycastInto(p);
                Press(p);
                break;
            }
            case PointerInputEvent::Kind::Move: {
                Pointer& p = Get(ev.pointerId);
                // Several moves in one batch collapse into the last, which costs one raycast
                // instead of many.
                p.pending = screen;
                p.movePending = true;
                break;
            }
            case PointerInputEvent::Kind::Up: {
                Pointer* p = Find(ev.pointerId);
                // An up with no matching down, such as one whose press came before this system was
                // enabled, is ignored.
                if (!p || !p->down) break;
                // The drag sees where the pointer went before it lets go.
                if (p->movePending || !p->hasPosition || p->data.position != screen) {
                    p->pending = screen;
                    p->movePending = true;
                    FlushMove(*p);
                } else {
                    // The pointer stayed put, but the objects under it may have changed, and
                    // Release picks the click and drop targets from this raycast.
                    RaycastInto(*p);
                }
                Release(*p);
                // A lifted finger is no longer over anything, so its hovered objects get their
                // exit calls and its slot is freed. The mouse goes on hovering.
                if (p->data.pointerId != Input::kMousePointerId) {
                    ExitAndEnter(p->data, nullptr);
                    Forget(*p);
                }
                break;
            }
        }
    }
    // Movement of every pointer first, then the drags.
    for (auto& p : pointers_)
        if (p->inUse && p->movePending) {
            MoveTo(*p, p->pending);
            RaycastInto(*p);
            Movement(*p);
        }
    for (auto& p : pointers_)
        if (p->inUse && p->movePending) {
            // Cleared here and not in the loop above, where it has to stay set to mark the
            // pointers that still need their drag.
            p->movePending = false;
            Drag(*p);
        }
}

void EventSystem::FlushMove(Pointer& p) {
    if (!p.movePending) return;
    p.movePending = false;
    MoveTo(p, p.pending);
    RaycastInto(p);
    Movement(p);
    Drag(p);
}

void EventSystem::Press(Pointer& p) {
    PointerEventData& d = p.data;
    d.Reset();
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    // The drag threshold is measured from this point.
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    GameObject* go = d.pointerCurrentRaycast.gameObject;
    // A touch has no hover before it lands, so the enter calls are made here, ahead of
    // OnPointerDown.
    ExitAndEnter(d, go);

    // A click-only object still counts as the pressed one.
    GameObject* pressed = ExecuteEvents::GetEventHandler<IPointerDownHandler>(go);
    const bool hasDown = pressed != nullptr;
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
    d.pointerPress = pressed;
    d.rawPointerPress = go;
    bool cancelled = false;
    if (hasDown) {
        ExecuteEvents::Execute<IPointerDownHandler>(
            pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
        // A handler calls the press off by clearing pointerPress. There is then no click and no
        // drag, and the click count and time stay as they were.
        cancelled = !d.pointerPress.get();
    }
    if (cancelled) {
        d.eligibleForClick = false;
        d.rawPointerPress = nullptr;
        d.pointerDrag = nullptr;
        return;
    }
    const double now = Time::unscaledTime;
    // lastPress comes from the previous Release and clickTime from the previous press. Presses on
    // one object at 1.0 s and 1.2 s count 1 and 2; another at 1.6 s is 0.4 s later and starts
    // again at 1.
    if (pressed && d.lastPress.get() == pressed && now - d.clickTime < kDoubleClickSeconds)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;

    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(go);
    // Runs before any movement, so a handler can still turn off useDragThreshold, which was set to
    // true above.
    if (GameObject* drag = d.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Release(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* go = d.pointerCurrentRaycast.gameObject;
    GameObject* pressed = d.pointerPress.get();
    if (pressed)
        ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
    // A click needs the release to resolve to the object that was pressed. pointerPress is read
    // again because OnPointerUp may have cleared it.
    if (pressed && pressed == clickTarget && d.eligibleForClick && d.pointerPress.get() == pressed)
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    // The drop comes before OnEndDrag, while pointerDrag and dragging are still set for the drop
    // handlers to read.
    if (d.pointerDrag.get() && d.dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(go, [&](IDropHandler& h) { h.OnDrop(d); });
    // Remembered for the click count of the next press. If a drag took the press away this is
    // null, so that count starts over.
    d.lastPress = pressed;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag = nullptr;
    p.down = false;
}

void EventSystem::Movement(Pointer& p) {
    ExitAndEnter(p.data, p.data.pointerCurrentRaycast.gameObject);
}

void EventSystem::Drag(Pointer& p) {
    PointerEventData& d = p.data;
    if (!p.down || !d.IsPointerMoving() || !d.pointerDrag.get()) return;
    if (!d.dragging) {
        const float t = float(pixelDragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, a pointer 6 and 8 pixels from
        // the press point gives exactly 100, which is enough to start.
        if (d.useDragThreshold && (d.pressPosition - d.position).sqrMagnitude() < t * t) return;
        ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag.get(),
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Set after the call, so OnBeginDrag still sees dragging as false.
        d.dragging = true;
    }
    // Once a drag is on, a different pressed object is let go without a click.
    GameObject* drag = d.pointerDrag.get();
    if (GameObject* pressed = d.pointerPress.get(); pressed != drag) {
        if (pressed)
            ExecuteEvents::Execute<IPointerUpHandler>(
                pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        // With this cleared, Release does not send a second OnPointerUp.
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // OnBeginDrag may have cleared pointerDrag, so it can be null by now.
    if (drag) ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::ExitAndEnter(PointerEventData& d, GameObject* target) {
    GameObject* old = d.pointerEnter.get();
    // With one side missing there is no shared ancestor to keep, so everything still hovered gets
    // its exit. This also covers a hovered object that was destroyed while its parents live on.
    if (!target || !old) {
        for (auto& h : d.hovered)
            if (GameObject* g = h.get())
                ExecuteEvents::Execute<IPointerExitHandler>(
                    g, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        d.hovered.clear();
        if (!target) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (old == target) return;
    // Objects from the common ancestor upwards stay hovered and get no calls: moving between two
    // buttons on one panel exits the first, enters the second and leaves the panel alone.
    GameObject* common = FindCommonRoot(old, target);
    for (GameObject* t = old; t && t != common; t = t->parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(
            t, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        std::erase_if(d.hovered,
                      [t](const Weak<GameObject>& w) { return w.get() == t || !w.get(); });
    }
    // Changed between the two walks: exit handlers still see the old object in pointerEnter, enter
    // handlers the new one.
    d.pointerEnter = target;
    for (GameObject* t = target; t && t != common; t = t->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(
            t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
        d.hovered.emplace_back(t);
    }
}

void EventSystem::Forget(Pointer& p) {
    // The slot stays in the list, which keeps references to it valid and lets Get recover its
    // click history.
    p.inUse = false;
}

}  // namespace engine
