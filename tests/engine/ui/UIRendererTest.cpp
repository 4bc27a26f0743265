/*
 * Lays out images on a canvas, runs a frame and inspects the draw calls that a recording renderer
 * received. The helpers turn the recorded vertices back into quads, so the tests can check draw
 * order, bounds, alpha, clipping and batching without reading pixels. The recorded calls are those
 * of the latest frame, which is why a test may change the tree, run another frame and look again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIRenderer.h"
#include "support/UiTestSupport.h"

using namespace engine;

using namespace uitest;

namespace {
// Smallest and largest corner on each axis; y0 is the upper edge, as y runs down.
struct Box {
    float x0, y0, x1, y1;
};
// Bounds of the quads of one colour across all calls, in the renderer's top-left pixels.
std::vector<Box> QuadsOf(const RecordingRenderer& r, Color c) {
    std::vector<Box> out;
    for (auto& call : r.calls)
        for (size_t i = 0; i + 3 < call.verts.size(); i += 4) {
            // A quad is four vertices in a row and is matched by the colour of its first one, so a
            // test needs a distinct colour for each image it wants to find.
            if (!(call.verts[i].color == c)) continue;
            // Starts inside out, so the first vertex sets all four edges. Taking the minimum and
            // maximum over all corners also gives the right bounds for a rotated quad, whose first
            // vertex need not be its top left.
            Box b{1e9f, 1e9f, -1e9f, -1e9f};
            for (size_t k = i; k < i + 4; ++k) {
                b.x0 = std::min(b.x0, call.verts[k].x);
                b.y0 = std::min(b.y0, call.verts[k].y);
                b.x1 = std::max(b.x1, call.verts[k].x);
                b.y1 = std::max(b.y1, call.verts[k].y);
            }
            out.push_back(b);
        }
    return out;
}
// Colours of the quads in drawing order.
std::vector<Color> ColourOrder(const RecordingRenderer& r) {
    std::vector<Color> out;
    for (auto& call : r.calls)
        for (size_t i = 0; i + 3 < call.verts.size(); i += 4) out.push_back(call.verts[i].color);
    return out;
}
constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};
}  // namespace

class UIRendererTest : public UiTest {
  protected:
    // The base set-up runs first, then the recorder becomes the current renderer, before a test
    // can run its first frame.
    void SetUp() override {
        UiTest::SetUp();
        Renderer::SetCurrent(&renderer);
        canvas = MakeCanvas();
    }
    // cx and cy are the centre, measured from the top left: centre (300, 500) with size 200 x 100
    // covers x 200 to 400 and y 450 to 550.
    Image* Colored(RectTransform* parent, const char* name, float cx, float cy, float w, float h,
                   Color c) {
        Image* i = MakeImage(parent, name, cx, cy, w, h);
        i->SetColor(c);
        return i;
    }
    RecordingRenderer renderer;
    Canvas* canvas = nullptr;
};

TEST_F(UIRendererTest, DrawsDepthFirstWithSortedLayersInWindowPixels) {
    Colored(canvas->transform(), "Back", 540, 960, 1080, 1920, kGrey);
    Image* early = Colored(canvas->transform(), "Early", 300, 500, 200, 100, kRed);
    Colored(canvas->transform(), "Late", 300, 500, 200, 100, kGreen);
    Colored(early->transform(), "Child", 300, 500, 10, 10, kBlue)
        ->transform()
        ->SetParent(early->transform(), true);
    Frame();
    EXPECT_EQ(renderer.clears, 1);
    // The blue child comes straight after its red parent and before green, the parent's later
    // sibling.
    EXPECT_EQ(ColourOrder(renderer), (std::vector<Color>{kGrey, kRed, kBlue, kGreen}));
    auto red = QuadsOf(renderer, kRed);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_FLOAT_EQ(red[0].x0, 200);
    EXPECT_FLOAT_EQ(red[0].x1, 400);
    EXPECT_FLOAT_EQ(red[0].y0, 450);  // top-left origin
    EXPECT_FLOAT_EQ(red[0].y1, 550);

    // An override-sorted canvas on the early object lifts it and its child above the rest.
    auto* nested = early->gameObject()->AddComponent<Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(1);
    Frame();
    EXPECT_EQ(ColourOrder(renderer), (std::vector<Color>{kGrey, kGreen, kRed, kBlue}));

    // Turned a quarter, the 200 x 100 quad stands 100 wide and 200 tall.
    early->transform()->SetLocalRotationZ(90);
    Frame();
    red = QuadsOf(renderer, kRed);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_NEAR(red[0].x1 - red[0].x0, 100, 1e-3);
    EXPECT_NEAR(red[0].y1 - red[0].y0, 200, 1e-3);
}

TEST_F(UIRendererTest, SkipsWhatCannotBeSeenAndFadesByGroups) {
    auto* panel = GameObject::Create("Panel", canvas->transform());
    panel->transform()->StretchToParent();
    auto* group = panel->AddComponent<CanvasGroup>();
    Image* img = Colored(panel->transform(), "Img", 300, 500, 200, 100, kRed);
    group->SetAlpha(0.5f);
    img->SetStateTint({1, 1, 1, 0.5f});
    Frame();
    // The image is the only thing with something to draw; the panel and its group add no call of
    // their own.
    ASSERT_EQ(renderer.calls.size(), 1u);
    // Group alpha 0.5 times state tint 0.5 times the image's own alpha 1.
    EXPECT_FLOAT_EQ(renderer.calls[0].verts[0].color.a, 0.25f);

    // Not quite zero, but about an eighth of one step in an 8-bit channel (0.0005 x 255 = 0.13),
    // so it has to count as invisible.
    group->SetAlpha(0.0005f);
    Frame();
    EXPECT_TRUE(renderer.calls.empty());
    // Each cause is undone before the next is set, so every empty frame below has exactly one
    // reason: a disabled image, an inactive parent, a disabled canvas.
    group->SetAlpha(1);
    img->SetEnabled(false);
    Frame();
    EXPECT_TRUE(renderer.calls.empty());
    img->SetEnabled(true);
    panel->SetActive(false);
    Frame();
    EXPECT_TRUE(renderer.calls.empty());
    panel->SetActive(true);
    canvas->SetEnabled(false);
    Frame();
    EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(UIRendererTest, MasksClipInWindowPixelsAndBreakBatches) {
    Image* view = Colored(canvas->transform(), "View", 540, 500, 400, 200, kGrey);
    view->gameObject()->AddComponent<RectMask2D>();
    // Spans y 550 to 650 while the view ends at 600, so its lower half lies outside the mask.
    Image* row = Colored(canvas->transform(), "Row", 540, 600, 400, 100, kRed);
    row->transform()->SetParent(view->transform(), true);
    Colored(canvas->transform(), "After", 100, 100, 10, 10, kGreen);
    Frame();
    // All three are plain untextured images; what splits them into separate calls is the clip
    // going on for Row and off again for After.
    ASSERT_EQ(renderer.calls.size(), 3u);
    // The mask clips what is under the view, not the view's own image.
    EXPECT_FALSE(renderer.calls[0].clipped);
    EXPECT_TRUE(renderer.calls[1].clipped);
    // The view's own rectangle: 540 - 400 / 2 = 340 and 500 - 200 / 2 = 400.
    EXPECT_EQ(renderer.calls[1].clip, (Rect{340, 400, 400, 200}));
    EXPECT_FALSE(renderer.calls[2].clipped);
}

TEST_F(UIRendererTest, SharedTexturesBatchIntoFewCalls) {
    FakeTexture atlas{64, 64}, other{64, 64};
    auto a = std::make_shared<Sprite>();
    // The empty deleter is needed because the texture is a local variable, which the shared
    // pointer must not delete.
    a->texture = std::shared_ptr<Texture>(&atlas, [](Texture*) {});
    a->pixelRect = {0, 0, 64, 64};
    // Copies the pixel rectangle as well, so the two sprites differ in nothing but their texture.
    auto b = std::make_shared<Sprite>(*a);
    b->texture = std::shared_ptr<Texture>(&other, [](Texture*) {});
    // A grid of 40 columns and 25 rows; i / 40 is integer division on purpose and gives the row.
    // Cells of 25 at steps of 27 and 70 do not overlap.
    for (int i = 0; i < 1000; ++i)
        MakeImage(canvas->transform(), "Cell", float(i % 40) * 27, float(i / 40) * 70, 25, 25)
            ->SetSprite(a);
    Frame();
    EXPECT_EQ(renderer.calls.size(), 1u);
    // 1000 quads of four vertices each.
    EXPECT_EQ(renderer.calls[0].verts.size(), 4000u);
    EXPECT_EQ(UIRenderer::lastFrameStats().graphics, 1000);

    // Alternating textures cost a call each.
    auto& kids = canvas->gameObject()->children();
    // Children 1, 3, up to 19 change texture. That leaves ten single cells of a, ten of b between
    // them, and one run from child 20 to the end: 21 calls.
    for (int i = 0; i < 10; ++i) kids[i * 2 + 1]->GetComponent<Image>()->SetSprite(b);
    Frame();
    EXPECT_EQ(renderer.calls.size(), 21u);
}

TEST_F(UIRendererTest, WithoutARendererNothingIsDrawnButLayoutGoesOn) {
    // Takes back what SetUp installed; the recorder still exists, so its clear count can show that
    // it was left alone.
    Renderer::SetCurrent(nullptr);
    Colored(canvas->transform(), "Img", 300, 500, 200, 100, kRed);
    Screen::width = 540;
    Screen::height = 960;
    Frame();
    EXPECT_EQ(renderer.clears, 0);
    // 540 / 1080: the canvas followed the new window size although nothing was drawn.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
}
