/*
 * Empties SDL's queue on each Pump and turns every event the filter lets through into calls on
 * Input, Screen, Application or Engine. Pointer positions leave here in output pixels, whichever
 * unit SDL reported them in. The finger map is the state that spans events: a press adds an entry,
 * motion and release look it up, and release removes it. Calling Handle directly delivers an event
 * without asking the filter.
 */
#include "app/SdlEventPump.h"

#include <SDL2/SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Input.h"

using namespace engine;

namespace {
// Scancodes name a key's physical place, so the mapping does not change with the keyboard layout.
// A key without a mapping gives None, which Handle drops.
KeyCode KeyFor(SDL_Scancode s) {
    switch (s) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:  // the phone's back key
            return KeyCode::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        default:
            // Relies on both enumerations numbering F1 to F12 in a row: F5 is four past F1 in
            // SDL's and so four past KeyCode::F1 here.
            if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
                return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (s - SDL_SCANCODE_F1));
            return KeyCode::None;
    }
}

void Pause(bool paused) {
    if (paused) Input::ReleaseAll();  // a finger held while leaving must not stay down
    Engine::SetApplicationPause(paused);
}
}  // namespace

void SdlEventPump::Pump() {
    SDL_Event e;
    // An unset filter must be tested first, because calling an empty std::function throws.
    while (SDL_PollEvent(&e))
        if (!filter || !filter(e)) Handle(e);
}

// A known finger keeps its id for as long as it is down. With fingers on 0 and 1, lifting the
// first frees 0, and the next press takes 0 while the other finger stays 1.
int SdlEventPump::FingerPointer(int64_t finger, bool allocate) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    // Negative so that callers can tell an unknown finger with id >= 0; only a press may create an
    // entry.
    if (!allocate) return -2;
    auto taken = [&](int id) {
        for (auto& [f, p] : fingers_)
            if (p == id) return true;
        return false;
    };
    int id = 0;  // the lowest free id, as fingers come and go
    while (taken(id)) ++id;
    fingers_[finger] = id;
    return id;
}

void SdlEventPump::Handle(const SDL_Event& e) {
    // SDL gives the mouse in window points and fingers as fractions of the window, so each needs
    // its own scaling. At density 2 a mouse x of 100 becomes 200; a finger x of 0.5 on an output
    // 1080 pixels wide becomes 540.
    float density = renderer_.pixelDensity();
    auto mouseAt = [&](int x, int y) { return Vector2{x * density, y * density}; };
    auto fingerAt = [&](float x, float y) {
        return Vector2{x * renderer_.pixelWidth(), y * renderer_.pixelHeight()};
    };
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        // Both stages of leaving lead to the same call, so a single trip to the background can
        // pause twice in a row.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            Pause(true);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            Pause(false);
            break;
        case SDL_WINDOWEVENT:
            // A resize refits the screens at once, before this frame's touches are placed;
            // the renderer's output size is the truth (pixels, not the window's points).
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // Handled ahead of the headless test below, so an offscreen window can still be
                // resized.
                Screen::SetSize(renderer_.pixelWidth(), renderer_.pixelHeight());
                break;
            }
            if (headless_) break;  // an offscreen window has no focus to lose
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    Pause(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    Pause(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as mouse events; the finger events already count them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Input::PointerDown(Input::kMousePointerId, mouseAt(e.button.x, e.button.y));
            else
                Input::PointerUp(Input::kMousePointerId, mouseAt(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Passed on whether or not a button is held.
            Input::PointerMove(Input::kMousePointerId, mouseAt(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            Input::PointerDown(FingerPointer(e.tfinger.fingerId, true),
                               fingerAt(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            // A motion whose press was never recorded finds no id and is dropped.
            if (int id = FingerPointer(e.tfinger.fingerId, false); id >= 0)
                Input::PointerMove(id, fingerAt(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (int id = FingerPointer(e.tfinger.fingerId, false); id >= 0) {
                Input::PointerUp(id, fingerAt(e.tfinger.x, e.tfinger.y));
                // Frees the id for the next finger; the lookup above has already copied it for
                // PointerUp.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        case SDL_KEYDOWN:
            // A held key counts as one press; releases are not forwarded.
            if (e.key.repeat) break;
            if (KeyCode k = KeyFor(e.key.keysym.scancode); k != KeyCode::None) Input::KeyDown(k);
            break;
        default:
            break;
    }
}
