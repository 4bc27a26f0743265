#include "engine/ui/Input.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
struct State {
    std::vector<PointerInfo> down;
    std::vector<PointerInputEvent> queue;
    // The frame in which each key counts as pressed: keys fed between frames (or in the
    // input phase, before time advances) belong to the frame that runs next.
    std::array<int, static_cast<size_t>(KeyCode::Count)> keyFrame{};
    Vector2 mouse;
    bool mouseSeen = false;
};
State& S() {
    static State s;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // Pointers and keys of a torn-down run must not reach the next one.
        Engine::AddHook(Engine::Phase::Shutdown, [] { Input::Reset(); });
    }
    return s;
}
PointerInfo* Find(int id) {
    for (auto& p : S().down)
        if (p.pointerId == id) return &p;
    return nullptr;
}
void Queue(PointerInputEvent::Kind k, int id, Vector2 px) {
    // Without an event system nothing drains the queue; keep it from growing forever.
    auto& q = S().queue;
    if (q.size() >= 4096) q.erase(q.begin(), q.begin() + 2048);
    q.push_back({k, id, px});
    if (id == Input::kMousePointerId) {
        S().mouse = px;
        S().mouseSeen = true;
    }
}
}  // namespace

void Input::PointerDown(int id, Vector2 px) {
    if (Find(id)) {  // a repeated down is just movement
        PointerMove(id, px);
        return;
    }
    S().down.push_back({id, px, px});
    Queue(PointerInputEvent::Kind::Down, id, px);
}

void Input::PointerMove(int id, Vector2 px) {
    PointerInfo* p = Find(id);
    if (!p && id != kMousePointerId) return;  // a touch exists only while down
    if (p) p->position = px;
    Queue(PointerInputEvent::Kind::Move, id, px);
}

void Input::PointerUp(int id, Vector2 px) {
    auto& d = S().down;
    auto it =
        std::find_if(d.begin(), d.end(), [id](const PointerInfo& p) { return p.pointerId == id; });
    if (it == d.end()) return;
    d.erase(it);
    Queue(PointerInputEvent::Kind::Up, id, px);
}

void Input::ReleaseAll() {
    while (!S().down.empty()) {
        PointerInfo p = S().down.front();
        PointerUp(p.pointerId, p.position);
    }
}

void Input::KeyDown(KeyCode key) {
    auto i = static_cast<size_t>(key);
    if (key == KeyCode::None || i >= S().keyFrame.size()) return;
    S().keyFrame[i] = Time::frameCount + 1;
}

bool Input::GetKeyDown(KeyCode key) {
    auto i = static_cast<size_t>(key);
    if (key == KeyCode::None || i >= S().keyFrame.size()) return false;
    return Time::frameCount > 0 && S().keyFrame[i] == Time::frameCount;
}

int Input::touchCount() {
    return static_cast<int>(S().down.size());
}

PointerInfo Input::GetPointer(int i) {
    auto& d = S().down;
    return i >= 0 && i < static_cast<int>(d.size()) ? d[i] : PointerInfo{};
}

bool Input::IsPointerDown(int id) {
    return Find(id) != nullptr;
}

Vector2 Input::mousePosition() {
    return S().mouse;
}
bool Input::mousePresent() {
    return S().mouseSeen;
}

void Input::TakeEvents(std::vector<PointerInputEvent>& out) {
    out.clear();
    out.swap(S().queue);
}

void Input::Reset() {
    State& s = S();
    s.down.clear();
    s.queue.clear();
    s.keyFrame.fill(0);
    s.mouse = {};
    s.mouseSeen = false;
}

}  // namespace engine
