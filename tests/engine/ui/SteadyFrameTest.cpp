/*
 * Checks that drawing a frame in which nothing changes makes no heap allocations. The replaced
 * global operators count calls to new while armed is set. The test builds a large list, lets it
 * settle for three frames, then arms the counter around drawing and input, and again around a
 * whole frame.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "support/UiTestSupport.h"

using namespace engine;

// Counts heap allocations while armed, for the steady-frame check below.
namespace {
std::atomic<bool> armed{false};
std::atomic<long> allocations{0};
}  // namespace

// Replaces the allocator for the whole test program, so engine code is counted too, and so are
// arrays, whose default operator forwards here. Direct malloc calls are not. A size of 0 asks for
// 1 byte, because malloc(0) may return null and would then end in bad_alloc.
void* operator new(std::size_t n) {
    if (armed.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// Sized deletes must reach free as well, since the memory came from malloc.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace uitest;

class SteadyFrame : public UiTest {};

TEST_F(SteadyFrame, AThousandObjectsDrawWithoutAllocating) {
    RecordingRenderer renderer;
    renderer.record = false;
    Renderer::SetCurrent(&renderer);
    FakeFont font;
    FakeTexture tex{64, 64};
    auto sprite = std::make_shared<Sprite>();
    // The texture lives on the stack, so the deleter does nothing.
    sprite->texture = std::shared_ptr<Texture>(&tex, [](Texture*) {});
    sprite->pixelRect = {0, 0, 64, 64};
    sprite->borderL = sprite->borderR = sprite->borderB = sprite->borderT = 8;

    Canvas* canvas = MakeCanvas();
    MakeEventSystem();
    auto* list = MakeImage(canvas->transform(), "List", 540, 960, 1000, 1800);
    list->gameObject()->AddComponent<RectMask2D>();
    list->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.9f);
    for (int i = 0; i < 1000; ++i) {
        float x = 40 + float(i % 20) * 50, y = 40 + float(i / 20) * 36;
        // One item in 20 is a label, giving 50 labels and 950 images; 20 of the images get a
        // button (i = 1, 51 and on to 951).
        if (i % 20 == 0) {
            auto* go = GameObject::Create("Label", list->transform());
            go->transform()->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, {x, 1920 - y}, {200, 30});
            auto* t = go->AddComponent<Text>();
            t->SetFont(&font);
            t->SetText("Row <color=#fc7121>" + std::to_string(i / 20) + "</color>");
        } else {
            Image* img = MakeImage(canvas->transform(), "Cell", x, y, 40, 30);
            img->transform()->SetParent(list->transform(), true);
            img->SetSprite(sprite);
            img->SetType(i % 3 ? Image::Type::Sliced : Image::Type::Simple);
            if (i % 50 == 1) img->gameObject()->AddComponent<Button>();
        }
    }
    for (int i = 0; i < 3; ++i) Frame();
    const int drawsBefore = renderer.drawCount;

    allocations = 0;
    armed = true;
    UIRenderer::DrawFrame();
    EventSystem::current()->Process();
    // Disarmed before the checks, whose own strings could otherwise be counted.
    armed = false;
    EXPECT_EQ(allocations.load(), 0) << "drawing and input of a steady frame allocate nothing";
    EXPECT_GT(renderer.drawCount, drawsBefore);
    // The 1000 cells and labels plus the List image itself.
    EXPECT_EQ(UIRenderer::lastFrameStats().graphics, 1001);

    allocations = 0;
    armed = true;
    Frame();
    armed = false;
    EXPECT_EQ(allocations.load(), 0) << "a whole steady frame allocates nothing";
}
