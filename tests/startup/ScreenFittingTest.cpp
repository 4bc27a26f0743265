/*
 * Checks the fitters that choose a canvas scaler's width-or-height match from the screen's aspect,
 * along with the camera size and drag threshold that some of them set. Make builds a canvas, its
 * scaler and one fitter, and activating the fitter triggers the first fit. Later fits come by two
 * paths: Screen::SetSize notifies live fitters at once, while a direct write to the screen fields
 * is picked up on the next frame. Results are read through the scaler pointer, which refers to the
 * canvas made last.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "startup/SetScreenLoading.h"
#include "startup/SetScreenLoadingPortrait.h"
#include "startup/SetScreenUI.h"
#include "startup/SetScreenUIPortrait.h"

using namespace engine;

namespace {
class ScreenFitting : public ::testing::Test {
  protected:
    void TearDown() override {
        Engine::Shutdown();
        Screen::width = 1080;
        Screen::height = 1920;
        Screen::dpi = 160;
    }
    // Writes the fields directly instead of calling SetSize, so an existing fitter takes up the
    // change only when a frame runs.
    static void SetScreen(int w, int h, float dpi = 160) {
        Screen::width = w;
        Screen::height = h;
        Screen::dpi = dpi;
    }
    // A canvas with a scaler and the fitter T built inactive, filled, then created.
    template <class T>
    T* Make(Camera2D* camera = nullptr, EventSystem* events = nullptr) {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        scaler = canvas->AddComponent<CanvasScaler>();
        scaler->matchWidthOrHeight = 0.5f;  // neither answer, so every fit shows
        GameObject* holder = GameObject::Create("Fit", canvas->transform());
        // The first fit runs as soon as the component is active, so the holder stays inactive
        // until the references are filled in.
        holder->SetActive(false);
        T* fit = holder->AddComponent<T>();
        fit->canvasUi = scaler;
        // Decided at compile time: a fitter type without the field skips the assignment, which
        // lets one helper build the different fitters.
        if constexpr (requires { fit->scaleModel; }) fit->scaleModel = camera;
        if constexpr (requires { fit->dragHold; }) fit->dragHold = events;
        holder->SetActive(true);
        return fit;
    }
    CanvasScaler* scaler = nullptr;
};
}  // namespace

TEST_F(ScreenFitting, GetScaleBlendsWidthAndHeightAndGivesTheAspectAsCalled) {
    EXPECT_FLOAT_EQ(ScreenFitter::GetScale(540, 960, {1080, 1920}, 0), 0.5f);
    EXPECT_FLOAT_EQ(ScreenFitter::GetScale(1080, 960, {1080, 1920}, 1), 0.5f);
    // The blend is geometric: the width ratio 4 and the height ratio 0.25 cancel out at match 0.5,
    // as 2 * 0.5 = 1. A plain average would give 2.125.
    EXPECT_FLOAT_EQ(ScreenFitter::GetScale(4320, 480, {1080, 1920}, 0.5f), 1.0f);
    // As the fitters call it: screen height, screen width, the screen, match 1.
    EXPECT_FLOAT_EQ(ScreenFitter::GetScale(1920, 1080, {1080, 1920}, 1), 1080.f / 1920.f);
}

TEST_F(ScreenFitting, MatchAndCameraFollowTheTableAtItsEdges) {
    struct Case {
        int w, h;
        float ui, uiCamera, uiPortrait, loading, loadingPortrait;
    };
    // The loading columns run opposite to the UI ones: from 16:9 upwards ui is 1 and loading 0,
    // and below 9:16 uiPortrait is 0 and loadingPortrait 1. Only ui comes with a camera size, 5 on
    // the wide side and 6 otherwise.
    const Case cases[] = {
        // exactly 16:9 and exactly 9:16 fall on the at-or-above side
        {1920, 1080, 1, 5, 1, 0, 0},
        {1080, 1920, 0, 6, 1, 1, 0},
        {540, 960, 0, 6, 1, 1, 0},
        // a tall 9:19.5 phone (A about 0.46)
        {1080, 2340, 0, 6, 0, 1, 1},
        {1080, 2400, 0, 6, 0, 1, 1},
        // just below and above the edges
        {1919, 1080, 0, 6, 1, 1, 0},
        {1080, 1921, 0, 6, 0, 1, 1},
        {1280, 800, 0, 6, 1, 1, 0},
        {2560, 1080, 1, 5, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        SetScreen(c.w, c.h);
        GameObject* camGo = GameObject::Create("Camera");
        auto* cam = camGo->AddComponent<Camera2D>();
        auto* ui = Make<SetScreenUI>(cam);
        EXPECT_EQ(scaler->matchWidthOrHeight, c.ui);
        EXPECT_EQ(cam->orthographicSize, c.uiCamera);
        EXPECT_FLOAT_EQ(ui->scaler, float(c.w) / float(c.h));
        EXPECT_EQ(ui->width, c.w);
        EXPECT_EQ(ui->height, c.h);
        // Make points scaler at a new canvas, so the fitter made before it, still alive, has no
        // hold on the value checked next.
        Make<SetScreenUIPortrait>();
        EXPECT_EQ(scaler->matchWidthOrHeight, c.uiPortrait);
        auto* loading = Make<SetScreenLoading>();
        EXPECT_EQ(scaler->matchWidthOrHeight, c.loading);
        EXPECT_FLOAT_EQ(loading->scalerLoading, float(c.w) / float(c.h));
        Make<SetScreenLoadingPortrait>();
        EXPECT_EQ(scaler->matchWidthOrHeight, c.loadingPortrait);
        // Removes this row's fitters, so none is left to react when the next row changes the
        // screen.
        Engine::Shutdown();
    }
}

TEST_F(ScreenFitting, WithoutAScalerOrCameraOnlyTheMeasureIsKept) {
    SetScreen(1080, 2340);
    GameObject* holder = GameObject::Create("Fit");
    // The object is active, so the fit runs inside AddComponent with both references still empty.
    auto* fit = holder->AddComponent<SetScreenUI>();
    EXPECT_FLOAT_EQ(fit->scaler, 1080.f / 2340.f);
}

TEST_F(ScreenFitting, DragThresholdGrowsWithDensityAndNeverShrinks) {
    EXPECT_EQ(ScreenFitter::RaisedDragThreshold(10, 480, SetScreenUIPortrait::kDpiDivisor), 20);
    EXPECT_EQ(ScreenFitter::RaisedDragThreshold(10, 480, SetScreenUI::kDpiDivisor), 30);
    EXPECT_EQ(ScreenFitter::RaisedDragThreshold(10, 120, SetScreenUIPortrait::kDpiDivisor), 10);
    EXPECT_EQ(ScreenFitter::RaisedDragThreshold(10, 0, SetScreenUI::kDpiDivisor), 10);
    // With 480 dpi giving 20, 401 comes to about 16.7; the fraction is dropped, not rounded.
    EXPECT_EQ(ScreenFitter::RaisedDragThreshold(10, 401, SetScreenUIPortrait::kDpiDivisor), 16);

    SetScreen(1080, 1920, 480);
    auto* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    events->pixelDragThreshold = 10;
    Make<SetScreenUIPortrait>(nullptr, events);
    EXPECT_EQ(events->pixelDragThreshold, 20);
    // A resize fits again but must not raise the threshold a second time.
    SetScreen(1080, 2400, 480);
    Engine::Frame(1.0 / 60);
    // The match going from 1 to 0 proves that the refit ran, so the unchanged threshold below is
    // not just a missed fit.
    EXPECT_EQ(scaler->matchWidthOrHeight, 0);
    EXPECT_EQ(events->pixelDragThreshold, 20);
}

TEST_F(ScreenFitting, ASizeNoticeRefitsAtOnceAndOnlyLiveEnabledFittersListen) {
    Screen::SetSize(540, 960);
    auto* fit = Make<SetScreenUIPortrait>();
    Canvas* canvas = scaler->GetComponent<Canvas>();
    Screen::SetSize(1280, 800);  // no frame in between: this frame's touches see the new fit
    EXPECT_EQ(scaler->matchWidthOrHeight, 1);
    EXPECT_EQ(fit->width, 1280);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 800.f / 1920.f);

    // Switched off through a resize, it catches up when it comes back.
    fit->gameObject()->SetActive(false);
    Screen::SetSize(1080, 2400);
    // The inactive fitter missed the notice and still holds the height of the size before.
    EXPECT_EQ(fit->height, 800);
    fit->gameObject()->SetActive(true);
    EXPECT_EQ(fit->height, 2400);
    EXPECT_EQ(scaler->matchWidthOrHeight, 0);

    // A destroyed fitter is no longer called (address sanitizer builds catch a stale one).
    Object::Destroy(fit->gameObject());
    // The destroy takes effect at the end of a frame, so one has to pass before the next notice.
    Engine::Frame(1.0 / 60);
    Screen::SetSize(900, 700);
    // At 900x700 a live fitter would have set 1; the 0 is left over from 1080x2400.
    EXPECT_EQ(scaler->matchWidthOrHeight, 0);
}

TEST_F(ScreenFitting, AResizedWindowIsFittedAgainOnTheNextFrame) {
    SetScreen(540, 960);
    auto* fit = Make<SetScreenUIPortrait>();
    Canvas* canvas = scaler->GetComponent<Canvas>();
    Engine::Frame(1.0 / 60);
    EXPECT_EQ(scaler->matchWidthOrHeight, 1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);

    SetScreen(1080, 2400);  // the player drags the window taller
    Engine::Frame(1.0 / 60);
    EXPECT_EQ(scaler->matchWidthOrHeight, 0);
    EXPECT_EQ(fit->height, 2400);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);  // the width of 1080 units still fits

    SetScreen(1280, 800);
    Engine::Frame(1.0 / 60);
    EXPECT_EQ(scaler->matchWidthOrHeight, 1);
    // Fitted by width the scale would be 1280 / 1080, about 1.19, and the 1920 units of height
    // would need some 2276 pixels where there are 800.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 800.f / 1920.f);  // the height fits, not stretched
}
