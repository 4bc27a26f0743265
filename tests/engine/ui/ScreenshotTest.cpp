/*
 * Draws a small scene through the real SDL renderer without a window and reads pixels back to
 * check where things land and in what colour. The fixture makes a 540 x 960 renderer current, sets
 * Screen to match and then creates the canvas, so a scene laid out in 1080 x 1920 units comes out
 * at half size. The test builds the scene, runs one frame, samples points and last saves a PNG.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "support/UiTestSupport.h"

using namespace engine;

using namespace uitest;

namespace {
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Alpha is not compared. The tolerance of 3 steps out of 255 leaves room for rounding. A failed
// ASSERT leaves this helper, not the test that called it.
void ExpectPixel(Renderer& r, int x, int y, Color want, const char* what) {
    Color got;
    ASSERT_TRUE(r.ReadPixel(x, y, got)) << what;
    const float tol = 3.f / 255;
    EXPECT_NEAR(got.r, want.r, tol) << what << " at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tol) << what << " at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tol) << what << " at " << x << "," << y;
}
}  // namespace

class Screenshot : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        RendererOptions o;
        o.headless = true;
        o.width = 540;
        o.height = 960;
        std::string err;
        renderer = SdlRenderer::Create(o, &err);
        ASSERT_TRUE(renderer) << err;
        Renderer::SetCurrent(renderer.get());
        Screen::width = renderer->pixelWidth();
        Screen::height = renderer->pixelHeight();
        canvas = MakeCanvas();
    }
    void TearDown() override {
        UiTest::TearDown();
        Font::ClearAll();  // its glyph pages belong to this renderer
        renderer.reset();
    }
    // An image placed in canvas units from the top-left corner.
    Image* Box(RectTransform* parent, const char* name, Rect units, Color c) {
        auto* go = GameObject::Create(name, parent);
        // Anchors and pivot are all the top-left corner, and y is negated because layout counts it
        // upwards while the units here count down.
        go->transform()->SetLayout({0, 1}, {0, 1}, {0, 1}, {units.x, -units.y},
                                   {units.width, units.height});
        auto* img = go->AddComponent<Image>();
        img->SetColor(c);
        return img;
    }
    std::unique_ptr<SdlRenderer> renderer;
    Canvas* canvas = nullptr;
};

TEST_F(Screenshot, SmallSceneLandsOnTheRightPixels) {
    RectTransform* root = canvas->transform();
    Box(root, "Background", {0, 0, 1080, 1920}, kGrey);
    Box(root, "Red", {100, 100, 200, 200}, {1, 0, 0, 1});
    auto* panel = Box(root, "Panel", {400, 100, 200, 200}, Color::clear());
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // Stretching replaces the box given above, so the panel fills the canvas and its child's units
    // still count from the canvas corner.
    panel->transform()->StretchToParent();
    Box(panel->transform(), "Faded", {400, 100, 200, 200}, Color::white());
    Image* fill = Box(root, "Fill", {100, 400, 400, 100}, {0, 0, 1, 1});
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    // Half of 400 leaves units 100 to 300 blue, which is pixels 50 to 150: x 100 is filled and x
    // 200 is not.
    fill->SetFillAmount(0.5f);
    Image* bar = Box(root, "Bar", {340, 1180, 400, 40}, {0, 1, 0, 1});
    bar->transform()->SetPivot({0.5f, 0.5f});
    bar->transform()->SetAnchoredPosition({540, -1200});
    // Turned about its centre, the bar covers pixels 260 to 280 across and 500 to 700 down. Lying
    // flat it would miss the sample at 270,520 and cover the one at 320,600.
    bar->transform()->SetLocalRotationZ(90);
    // Early in the hierarchy but sorted above the magenta box drawn after it.
    Image* lifted = Box(root, "Lifted", {100, 700, 200, 200}, {1, 1, 0, 1});
    // Index 1 is just after Background, so without its own sorting the later Magenta would cover
    // the overlap, pixels 75 to 150 across and 375 to 450 down, where 140,440 is sampled.
    lifted->transform()->SetSiblingIndex(1);
    auto* sorted = lifted->gameObject()->AddComponent<Canvas>();
    sorted->SetOverrideSorting(true);
    sorted->SetSortingOrder(1);
    Box(root, "Magenta", {150, 750, 200, 200}, {1, 0, 1, 1});
    Image* view = Box(root, "View", {600, 400, 400, 200}, kGrey);
    view->gameObject()->AddComponent<RectMask2D>();
    Image* row = Box(root, "Row", {600, 400, 400, 400}, {0, 1, 1, 1});
    // Passing true keeps the row where it was placed while it moves under the masked view. The
    // view ends at pixel 300 down and the row at 400, so the sample at 350 falls on the part cut
    // off.
    row->transform()->SetParent(view->transform(), true);
    auto* label = Box(root, "Label", {100, 1500, 800, 200}, Color::clear());
    auto* textGo = GameObject::Create("Text", label->transform());
    textGo->transform()->StretchToParent();
    auto* text = textGo->AddComponent<Text>();
    text->SetFontSize(160);
    text->SetText("<color=#ffffff>HH</color>");
    Frame();

    ExpectPixel(*renderer, 100, 100, {1, 0, 0, 1}, "red box");
    ExpectPixel(*renderer, 160, 100, kGrey, "right of the red box");
    // Half of white plus half of the 0.5 grey gives 0.75.
    ExpectPixel(*renderer, 250, 100, {0.75f, 0.75f, 0.75f, 1}, "white at half alpha over grey");
    ExpectPixel(*renderer, 100, 225, {0, 0, 1, 1}, "filled half");
    ExpectPixel(*renderer, 200, 225, kGrey, "unfilled half");
    ExpectPixel(*renderer, 270, 520, {0, 1, 0, 1}, "upright bar");
    ExpectPixel(*renderer, 320, 600, kGrey, "beside the bar");
    ExpectPixel(*renderer, 140, 440, {1, 1, 0, 1}, "override-sorted box on top");
    ExpectPixel(*renderer, 170, 470, {1, 0, 1, 1}, "magenta outside the lifted box");
    ExpectPixel(*renderer, 400, 250, {0, 1, 1, 1}, "row inside the mask");
    ExpectPixel(*renderer, 400, 350, kGrey, "row outside the mask");

    // The label's glyphs light up some of its pixels (the left stem of the first H).
    int bright = 0;
    // Samples 20 rows by 50 columns over the first part of the label. The grey background, at 0.5,
    // stays well under the 0.9 limit.
    for (int y = 760; y < 840; y += 4)
        for (int x = 50; x < 150; x += 2) {
            Color c;
            if (renderer->ReadPixel(x, y, c) && c.r > 0.9f && c.g > 0.9f) ++bright;
        }
    EXPECT_GT(bright, 10);

    // The process id keeps test processes that run at once from writing the same file.
    auto path = std::filesystem::temp_directory_path() /
                ("fd_ui_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer->SavePNG(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
}
