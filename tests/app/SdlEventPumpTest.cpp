/*
 * Feeds hand-built SDL events to SdlEventPump::Handle, or drains real window resizes with Pump,
 * then reads the outcome from the static state of Input, Application and Screen. The fixture
 * supplies a headless renderer whose 540 x 960 window turns finger fractions into pixels, and it
 * clears input, quit and pause state because that outlives a test. The pump's second argument
 * decides whether a lost focus pauses the app: with false it does, with true it does not.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/SdlEventPump.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Input.h"

using namespace engine;

namespace {
class SdlEventPumpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RendererOptions o;
        o.headless = true;  // 540 x 960
        std::string err;
        renderer = SdlRenderer::Create(o, &err);
        // A fatal failure here makes gtest skip the test body, so no test dereferences a null
        // renderer.
        ASSERT_TRUE(renderer) << err;
        Input::Reset();
        Application::ClearQuit();
    }
    void TearDown() override {
        Input::Reset();
        Engine::Shutdown();
        Application::ClearQuit();
        // The focus test ends with the app paused, which would otherwise carry over into the next
        // test.
        Application::NotifyPause(false);
    }
    // SDL gives touch positions as fractions of the window, so x and y run from 0 to 1 here, while
    // Mouse below takes pixels.
    SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    SDL_Event Mouse(Uint32 type, Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    std::unique_ptr<SdlRenderer> renderer;
};
}  // namespace

TEST_F(SdlEventPumpTest, FingersBecomePointersInWindowPixelsAndTheirMouseEchoIsDropped) {
    SdlEventPump pump(*renderer, false);
    pump.Handle(Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f));
    // SDL marks a mouse event it made from a touch with SDL_TOUCH_MOUSEID. Were it let through,
    // the mouse pointer would go down too, which the last check of this test rules out.
    pump.Handle(Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 270, 240));  // the same touch again
    pump.Handle(Finger(SDL_FINGERDOWN, 7002, 0.1f, 0.9f));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetPointer(0).pointerId, 0);
    EXPECT_EQ(Input::GetPointer(0).position, Vector2(270, 240));
    EXPECT_EQ(Input::GetPointer(1).pointerId, 1);
    // 0.1 * 540 = 54 and 0.9 * 960 = 864, but 0.1f and 0.9f are inexact, hence the tolerance; 0.5
    // and 0.25 above are exact.
    EXPECT_NEAR(Input::GetPointer(1).position.x, 54, 1e-3);
    EXPECT_NEAR(Input::GetPointer(1).position.y, 864, 1e-3);

    pump.Handle(Finger(SDL_FINGERMOTION, 7001, 0.6f, 0.25f));
    EXPECT_NEAR(Input::GetPointer(0).position.x, 324, 1e-3);
    // Lifting the first finger frees id 0 for the next touch.
    pump.Handle(Finger(SDL_FINGERUP, 7001, 0.6f, 0.25f));
    // Finger 7002 still holds id 1, so 7003 has to take the freed 0.
    pump.Handle(Finger(SDL_FINGERDOWN, 7003, 0.2f, 0.2f));
    EXPECT_TRUE(Input::IsPointerDown(0));
    EXPECT_TRUE(Input::IsPointerDown(1));
    EXPECT_FALSE(Input::IsPointerDown(Input::kMousePointerId));
}

TEST_F(SdlEventPumpTest, MouseIsPointerMinusOne) {
    SdlEventPump pump(*renderer, false);
    pump.Handle(Mouse(SDL_MOUSEMOTION, 0, 30, 40));
    EXPECT_EQ(Input::mousePosition(), Vector2(30, 40));
    pump.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 0, 30, 40));
    EXPECT_TRUE(Input::IsPointerDown(Input::kMousePointerId));
    pump.Handle(Mouse(SDL_MOUSEMOTION, SDL_TOUCH_MOUSEID, 300, 400));  // a touch's echo
    EXPECT_EQ(Input::mousePosition(), Vector2(30, 40));
    pump.Handle(Mouse(SDL_MOUSEBUTTONUP, 0, 35, 45));
    EXPECT_FALSE(Input::IsPointerDown(Input::kMousePointerId));
}

TEST_F(SdlEventPumpTest, EscapeAndThePhoneBackKeyAreTheBackKey) {
    SdlEventPump pump(*renderer, false);
    // No key-up is sent between the two scancodes, so the second must register as a press of its
    // own.
    for (SDL_Scancode sc : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = sc;
        pump.Handle(e);
        Engine::Frame(1.0 / 60);
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << sc;
        e.key.repeat = 1;  // a held key does not repeat the back action
        pump.Handle(e);
        Engine::Frame(1.0 / 60);
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << sc;
    }
}

TEST_F(SdlEventPumpTest, FocusMinimiseAndBackgroundPauseAndTheirReturnResumes) {
    SdlEventPump pump(*renderer, false);
    // The steps share one pump and alternate, so an ignored event fails its check: the step before
    // left the opposite state.
    const std::pair<SDL_Event, bool> steps[] = {
        {Window(SDL_WINDOWEVENT_FOCUS_LOST), true},
        {Window(SDL_WINDOWEVENT_FOCUS_GAINED), false},
        {Window(SDL_WINDOWEVENT_MINIMIZED), true},
        {Window(SDL_WINDOWEVENT_RESTORED), false},
        {SDL_Event{SDL_APP_WILLENTERBACKGROUND}, true},
        {SDL_Event{SDL_APP_DIDENTERFOREGROUND}, false},
        {SDL_Event{SDL_APP_DIDENTERBACKGROUND}, true},
        {SDL_Event{SDL_APP_WILLENTERFOREGROUND}, false},
    };
    for (auto& [e, paused] : steps) {
        pump.Handle(e);
        EXPECT_EQ(Application::isPaused(), paused) << e.type << "/" << int(e.window.event);
    }
    // A finger held while the app leaves is let go.
    pump.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    pump.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlEventPumpTest, AResizedWindowSetsTheScreenSizeAtOnceEvenHeadless) {
    for (bool headless : {false, true}) {
        SdlEventPump pump(*renderer, headless);
        Screen::SetSize(540, 960);
        int notices = 0;
        const int id = Screen::AddSizeListener([&] { ++notices; });
        SDL_SetWindowSize(renderer->window(), 900, 700);
        pump.Pump();
        EXPECT_EQ(Screen::width, 900) << headless;
        EXPECT_EQ(Screen::height, 700) << headless;
        EXPECT_EQ(notices, 1) << headless;
        pump.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED));  // the same size again
        EXPECT_EQ(notices, 1) << headless;
        // The listener holds a reference to notices, which dies with this pass of the loop, so it
        // has to go first.
        Screen::RemoveSizeListener(id);
        // Put the window back and drain the event, so the second pass also starts from a 540 x 960
        // window.
        SDL_SetWindowSize(renderer->window(), 540, 960);
        pump.Pump();
    }
    // TearDown leaves Screen alone, so its size is set back here.
    Screen::SetSize(1080, 1920);
}

TEST_F(SdlEventPumpTest, HeadlessIgnoresWindowFocusButQuitsOnRequest) {
    SdlEventPump pump(*renderer, true);
    pump.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(Application::isPaused());
    pump.Handle(SDL_Event{SDL_QUIT});
    EXPECT_TRUE(Application::quitRequested());
}
