/*
 * Registers browser listeners and turns what they report into Input calls and application pause.
 * The touch, mouse and visibility callbacks get the WebInput back from their user pointer and
 * forward to its methods, which convert positions to drawing-buffer pixels and keep the finger
 * map; keys and the back gesture go straight to Input. The listeners hold the object's address
 * from construction to destruction, so it must not move in between.
 */
#include "app/web/WebInput.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/web/WebGlRenderer.h"
#include "engine/ui/Input.h"

using namespace engine;

namespace {
constexpr const char* kCanvas = "#canvas";

// At density 3 a CSS position of 100 becomes pixel 300.
Vector2 ToPixels(WebGlRenderer& r, double cssX, double cssY) {
    return {static_cast<float>(cssX * r.pixelDensity()),
            static_cast<float>(cssY * r.pixelDensity())};
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* in = static_cast<WebInput*>(user);
    int kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WebInput::Down
               : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WebInput::Move
               : type == EMSCRIPTEN_EVENT_TOUCHEND  ? WebInput::Up
                                                    : WebInput::Cancel;
    // The event lists the other fingers still on the screen too. Forwarding only the changed ones
    // keeps a resting finger from being pressed again when a second one lands.
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged) in->Touch(kind, t.identifier, t.clientX, t.clientY);
    }
    return EM_TRUE;  // no scrolling, zooming or synthesised mouse events
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* in = static_cast<WebInput*>(user);
    int kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? WebInput::Down
               : type == EMSCRIPTEN_EVENT_MOUSEUP ? WebInput::Up
                                                  : WebInput::Move;
    in->Mouse(kind, e->button, e->clientX, e->clientY);  // the canvas fills the page from 0,0
    return EM_TRUE;
}

// These are the browser's names for physical keys, so the keyboard layout does not matter.
KeyCode KeyFor(const char* code) {
    std::string c = code;
    if (c == "Escape" || c == "BrowserBack") return KeyCode::Escape;
    if (c == "Enter" || c == "NumpadEnter") return KeyCode::Return;
    if (c == "Space") return KeyCode::Space;
    if (c == "Backspace") return KeyCode::Backspace;
    if (c == "Tab") return KeyCode::Tab;
    if (c == "ArrowLeft") return KeyCode::LeftArrow;
    if (c == "ArrowRight") return KeyCode::RightArrow;
    if (c == "ArrowUp") return KeyCode::UpArrow;
    if (c == "ArrowDown") return KeyCode::DownArrow;
    return KeyCode::None;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void*) {
    // A held key counts as one press.
    if (e->repeat) return EM_FALSE;
    KeyCode k = KeyFor(e->code);
    if (k == KeyCode::None) return EM_FALSE;  // the browser keeps its own keys
    Input::KeyDown(k);
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebInput*>(user)->Visibility(e->hidden);
    return EM_FALSE;
}
}  // namespace

// The back gesture: one history entry of our own is kept on top; stepping back from it
// is the back key, and the entry is put back so the next gesture is caught too.
// clang-format off
EM_JS(void, fd_back_install, (), {
    if (Module.fdBack) return;
    Module.fdBack = function () {
        // Calls the exported function below. pushState raises no popstate event itself, so putting
        // the entry back does not run this handler again.
        Module._fd_back_pressed();
        history.pushState({flitterdell: 1}, "");
    };
    history.pushState({flitterdell: 1}, "");
    window.addEventListener("popstate", Module.fdBack);
});
// removeEventListener needs the very function that was added, which is why it is kept on Module.
// Clearing it lets a later install work again.
EM_JS(void, fd_back_remove, (), {
    if (!Module.fdBack) return;
    window.removeEventListener("popstate", Module.fdBack);
    Module.fdBack = null;
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void fd_back_pressed() {
    Input::KeyDown(KeyCode::Escape);
}

// The renderer is held by reference and must outlive this object, since every touch and mouse
// event reads its density.
WebInput::WebInput(WebGlRenderer& renderer) : renderer_(renderer) {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    // Moves and releases outside the canvas still belong to a drag that began on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    // Listening on the document also brings in releases whose press was not on the canvas; Mouse
    // filters those out.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    fd_back_install();
}

WebInput::~WebInput() {
    // Removes every handler registered through Emscripten's HTML5 API, including any set elsewhere
    // in the program, not just the ones from this constructor.
    emscripten_html5_remove_all_event_listeners();
    fd_back_remove();
}

// The browser's identifiers can be any number, so they are mapped to small ids. If the fingers on
// 0 and 1 are down and the first lifts, the next touch gets 0.
int WebInput::FingerPointer(int64_t identifier, bool allocate) {
    if (auto it = fingers_.find(identifier); it != fingers_.end()) return it->second;
    // Negative means unknown, and the callers then drop the event.
    if (!allocate) return -2;
    auto taken = [&](int id) {
        for (auto& [f, p] : fingers_)
            if (p == id) return true;
        return false;
    };
    int id = 0;
    while (taken(id)) ++id;
    fingers_[identifier] = id;
    return id;
}

void WebInput::Touch(int kind, int64_t identifier, double cssX, double cssY) {
    Vector2 at = ToPixels(renderer_, cssX, cssY);
    switch (kind) {
        case Down:
            Input::PointerDown(FingerPointer(identifier, true), at);
            break;
        case Move:
            if (int id = FingerPointer(identifier, false); id >= 0) Input::PointerMove(id, at);
            break;
        default:  // a cancelled touch (the system took it) lets go where it was
            if (int id = FingerPointer(identifier, false); id >= 0) {
                Input::PointerUp(id, at);
                // Gives the id back, so the next finger can take it.
                fingers_.erase(identifier);
            }
            break;
    }
}

void WebInput::Mouse(int kind, int button, double cssX, double cssY) {
    Vector2 at = ToPixels(renderer_, cssX, cssY);
    // Moves go through before the button test, so hovering is reported as well as dragging.
    if (kind == Move) {
        Input::PointerMove(Input::kMousePointerId, at);
        return;
    }
    if (button != 0) return;  // the left button only, as on the desktop
    // A release counts only if the mouse pointer is down, as one may arrive for a press made
    // elsewhere on the page.
    if (kind == Down)
        Input::PointerDown(Input::kMousePointerId, at);
    else if (Input::IsPointerDown(Input::kMousePointerId))
        Input::PointerUp(Input::kMousePointerId, at);
}

void WebInput::Visibility(bool hidden) {
    // Only a change gets through, so a repeated notice does not pause or resume twice.
    if (hidden == paused_) return;
    paused_ = hidden;
    if (hidden) {
        Input::ReleaseAll();  // a finger held while leaving must not stay down
        // Late moves and ends of the forgotten fingers find no id and are ignored, and the next
        // touch starts again at 0.
        fingers_.clear();
    }
    Engine::SetApplicationPause(hidden);
}
