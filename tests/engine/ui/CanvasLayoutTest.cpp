#include <gtest/gtest.h>

#include "engine/ui/CanvasUnits.h"
#include "support/UiTestSupport.h"

using namespace engine;

using namespace uitest;

namespace {
void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}
}  // namespace

class CanvasLayout : public UiTest {};

TEST_F(CanvasLayout, RootCanvasMapsItsRectangleOntoTheWindow) {
    Screen::width = 540;
    Screen::height = 960;
    Canvas* c = MakeCanvas();
    RectTransform* rt = c->transform();
    EXPECT_FLOAT_EQ(c->scaleFactor(), 0.5f);
    ExpectNear(rt->size(), {1080, 1920});
    // Bottom-left corner of the canvas at window pixel (0, 0) y-up, top-right at (540, 960).
    Rect r = rt->rect();
    ExpectNear(rt->TransformPoint(Vector3{r.xMin(), r.yMin()}), {0, 0});
    ExpectNear(rt->TransformPoint(Vector3{r.xMax(), r.yMax()}), {540, 960});

    // A resize is picked up on the next frame.
    Screen::width = 1080;
    Screen::height = 1920;
    Frame();
    EXPECT_FLOAT_EQ(c->scaleFactor(), 1.f);
    ExpectNear(rt->TransformPoint(Vector3{r.xMax(), r.yMax()}), {1080, 1920});
}

TEST_F(CanvasLayout, ChildrenLayOutInCanvasUnits) {
    Screen::width = 540;
    Screen::height = 960;
    Canvas* c = MakeCanvas();
    // A bar stretched along the top, 200 units tall, 20 units in from each side.
    auto* bar = GameObject::Create("Bar", c->transform());
    bar->transform()->SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 200});
    ExpectNear(bar->transform()->size(), {1040, 200});
    Rect r = bar->transform()->rect();
    ExpectNear(bar->transform()->TransformPoint(Vector3{r.xMin(), r.yMax()}), {10, 960});
    ExpectNear(bar->transform()->TransformPoint(Vector3{r.xMax(), r.yMin()}), {530, 860});

    // A child at the bar's right edge, scaled and turned, follows the bar.
    auto* icon = GameObject::Create("Icon", bar->transform());
    icon->transform()->SetLayout({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {100, 50});
    icon->transform()->SetLocalScale({2, 2, 1});
    icon->transform()->SetLocalRotationZ(90);
    // Pivot: right edge of the bar minus 10 units, half way up: (1050, 1820) units.
    ExpectNear(icon->transform()->position(), {525, 910});
    // The icon's left-middle point, (-100, 0) locally, doubled and turned 90 degrees: 200 units
    // down.
    ExpectNear(icon->transform()->TransformPoint(Vector3{-100, 0}), {525, 810});
    ExpectNear(icon->transform()->InverseTransformPoint(Vector3{525, 810}), {-100, 0});
}

TEST_F(CanvasLayout, ScalerBlendsWidthAndHeightOnALogScale) {
    struct Case {
        float w, h, match, scale;
    };
    const Case cases[] = {
        {540, 960, 0, 0.5f},          {540, 960, 1, 0.5f},      {1080, 1920, 0.5f, 1},
        {1080, 1080, 0, 1},           {1080, 1080, 1, 0.5625f}, {1080, 1080, 0.5f, 0.75f},
        {2160, 1920, 0.5f, 1.41421f}, {720, 1920, 1, 1},
    };
    for (const Case& k : cases) {
        CanvasScaler s;
        s.matchWidthOrHeight = k.match;
        EXPECT_NEAR(s.ComputeScale(k.w, k.h), k.scale, 1e-4f)
            << k.w << "x" << k.h << " match " << k.match;
    }
    CanvasScaler constant;
    constant.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    constant.constantScaleFactor = 2;
    EXPECT_FLOAT_EQ(constant.ComputeScale(540, 960), 2);
}

TEST_F(CanvasLayout, CanvasUnitsCountFromTheTopLeft) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        Screen::width = w;
        Screen::height = h;
        Engine::Shutdown();
        Canvas* c = MakeCanvas();
        float s = float(w) / 1080;
        ExpectNear(CanvasUnits::canvasSize(), {1080, 1920});
        ExpectNear(CanvasUnits::FromWindowPixels({float(w), float(h)}), {1080, 1920});
        ExpectNear(CanvasUnits::ToWindowPixels({540, 480}), {540 * s, 480 * s});
        ExpectNear(CanvasUnits::FromWorld({0, float(h)}), {0, 0});
        ExpectNear(CanvasUnits::ToWorld({0, 1920}), {0, 0});

        // A 200 x 100 box whose top-left corner sits 100 units right of and 300 below the
        // top-left of the canvas.
        auto* box = GameObject::Create("Box", c->transform());
        box->transform()->SetLayout({0, 1}, {0, 1}, {0, 1}, {100, -300}, {200, 100});
        Rect b = CanvasUnits::BoundsOf(box->transform());
        EXPECT_NEAR(b.x, 100, 1e-3);
        EXPECT_NEAR(b.y, 300, 1e-3);
        EXPECT_NEAR(b.width, 200, 1e-3);
        EXPECT_NEAR(b.height, 100, 1e-3);

        // Turned a quarter about its pivot (top-left), the bounds swing with it.
        box->transform()->SetLocalRotationZ(90);
        b = CanvasUnits::BoundsOf(box->transform());
        EXPECT_NEAR(b.x, 100, 1e-2);
        EXPECT_NEAR(b.y, 100, 1e-2);
        EXPECT_NEAR(b.width, 100, 1e-2);
        EXPECT_NEAR(b.height, 200, 1e-2);
    }
}

TEST_F(CanvasLayout, CanvasUnitsWithoutACanvasUseTheReferenceWidth) {
    Screen::width = 720;
    Screen::height = 1280;
    EXPECT_FLOAT_EQ(CanvasUnits::scaleFactor(), 720.f / 1080);
}
