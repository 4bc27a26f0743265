// A frame that redraws only what changed has the very pixels of a whole redraw: a busy
// canvas with things moving, turning, fading, masked, reordered, made and destroyed, and a
// popup layer opened and closed, drawn through the real SDL software renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "support/WholeFrameCheck.h"

using namespace engine;

namespace {

using Retention = RendererOptions::Retention;

struct Mode {
    const char* name;
    Retention retention;
};
void PrintTo(const Mode& m, std::ostream* os) {
    *os << m.name;
}

constexpr int kW = 540, kH = 960;

// Petals: separate quads spread apart, as a particle burst draws them.
class Petals : public Graphic {
  public:
    float spread = 0;

  protected:
    void OnPopulateMesh(VertexHelper& vh) override {
        for (int i = 0; i < 12; ++i) {
            float a = i * 0.52f;
            Vector2 c{std::cos(a) * spread, std::sin(a) * spread};
            vh.AddRect({c.x - 9, c.y - 6, 18, 12}, {1, 0.5f + i / 30.f, 0.7f, 0.8f});
        }
    }
};

class PartialRedraw : public ::testing::TestWithParam<Mode> {
  protected:
    void SetUp() override {
        Screen::width = kW;
        Screen::height = kH;
        renderer = CurrentRendererDrawingEveryFrame(kW, kH, GetParam().retention);
        ASSERT_TRUE(renderer);
    }
    void TearDown() override {
        Engine::RemoveHook(compareHook);
        Engine::Shutdown();
        UIRenderer::clearColor = Color::black();
        Renderer::SetCurrent(nullptr);
        renderer.reset();
        Screen::width = 1080;
        Screen::height = 1920;
    }

    // A sprite of w x h texels from a function of the texel.
    std::shared_ptr<Sprite> MakeSprite(int w, int h, const std::function<Color(int, int)>& f) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Color c = f(x, y);
                uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = uint8_t(std::lround(c.r * 255));
                p[1] = uint8_t(std::lround(c.g * 255));
                p[2] = uint8_t(std::lround(c.b * 255));
                p[3] = uint8_t(std::lround(c.a * 255));
            }
        auto s = std::make_shared<Sprite>();
        s->texture = renderer->CreateTextureRGBA(w, h, px.data());
        s->pixelRect = {0, 0, float(w), float(h)};
        s->size = {float(w), float(h)};
        return s;
    }
    // A round tile with soft edges, see-through at its corners.
    std::shared_ptr<Sprite> Tile(Color c) {
        return MakeSprite(40, 40, [c](int x, int y) {
            float d = std::hypot(x - 19.5f, y - 19.5f);
            float a = std::clamp(20.f - d, 0.f, 1.f);
            return Color{c.r * (0.7f + 0.3f * y / 40.f), c.g, c.b, a};
        });
    }
    Image* Place(RectTransform* parent, const char* name, Vector2 pos, Vector2 size,
                 std::shared_ptr<Sprite> sprite = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->transform()->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        auto* img = go->AddComponent<Image>();
        if (sprite) img->SetSprite(std::move(sprite));
        return img;
    }

    // Runs a frame, which draws only what changed, and on checkpoints holds its pixels
    // against a whole redraw of the very same moment (later in the same render phase,
    // before anything at the end of the frame moves on). Gives the frame's own figures.
    UIRenderer::Stats Step(bool check, const std::string& when) {
        if (!compareHook)
            compareHook = Engine::AddHook(Engine::Phase::Render, [this] {
                frameStats = UIRenderer::lastFrameStats();
                if (checkNow) CompareWithWholeFrame();
            });
        checkNow = check;
        checkName = when;
        Engine::Frame(1 / 60.0);
        if (frameStats.regions > 0 && !frameStats.whole) ++partialFrames;
        return frameStats;
    }
    void CompareWithWholeFrame() {
        EXPECT_TRUE(SameAsWholeFrame(*renderer)) << checkName;
        ++checks;
    }

    std::unique_ptr<SdlRenderer> renderer;
    int partialFrames = 0;
    int checks = 0;
    int compareHook = 0;
    bool checkNow = false;
    std::string checkName;
    UIRenderer::Stats frameStats;
};

}  // namespace

TEST_P(PartialRedraw, BusyCanvasAndPopupsGiveTheWholeFramesPixels) {
    auto* root = GameObject::Create("Canvas");
    root->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
    root->AddComponent<Canvas>();
    RectTransform* canvas = root->transform();
    auto sky = MakeSprite(54, 96, [](int x, int y) {
        return Color{0.9f - y / 200.f, 0.8f, 0.6f + x / 300.f, 1};
    });
    Image* back = Place(canvas, "Background", {0, 0}, {1080, 1920}, sky);
    back->transform()->StretchToParent();

    // A board of see-through cells with tiles on some.
    Image* board = Place(canvas, "Board", {0, 100}, {900, 900});
    board->SetColor({0.45f, 0.3f, 0.2f, 0.85f});
    auto cell = Tile({1, 1, 0.9f, 1});
    std::vector<std::shared_ptr<Sprite>> colours = {
        Tile({0.9f, 0.2f, 0.2f, 1}), Tile({0.2f, 0.7f, 0.3f, 1}), Tile({0.9f, 0.6f, 0.1f, 1})};
    std::vector<Image*> tiles;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            Vector2 at{-392.f + c * 112, 392.f - r * 112};
            Place(board->transform(), "Cell", at, {104, 104}, cell)->SetColor({1, 1, 1, 0.6f});
            if ((r * 3 + c) % 4 == 0)
                tiles.push_back(
                    Place(board->transform(), "Tile", at, {100, 100}, colours[(r + c) % 3]));
        }
    // A label that counts, a leaf that sways, a piece that is dragged.
    auto* labelGo = GameObject::Create("Score", canvas);
    labelGo->transform()->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 800}, {600, 120});
    auto* label = labelGo->AddComponent<Text>();
    label->SetFont(Font::Default());
    label->SetFontSize(72);
    label->SetColor({0.3f, 0.2f, 0.1f, 1});
    Image* leaf = Place(canvas, "Leaf", {380, -520}, {60, 110}, colours[1]);
    Image* piece = Place(canvas, "Piece", {-300, -700}, {100, 100}, colours[0]);
    // A list scrolling under a mask.
    Image* listBox = Place(canvas, "List", {0, -750}, {700, 200});
    listBox->SetColor({1, 1, 1, 0.3f});
    listBox->gameObject()->AddComponent<RectMask2D>();
    std::vector<Image*> rows;
    for (int i = 0; i < 6; ++i)
        rows.push_back(
            Place(listBox->transform(), "Row", {-400.f + i * 160, 0}, {140, 140}, colours[i % 3]));

    auto* petalsGo = GameObject::Create("Burst", canvas);
    petalsGo->transform()->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 300},
                                     {10, 10});
    auto* petals = petalsGo->AddComponent<Petals>();

    // A popup on its own sorted canvas: a dim over everything and a window, faded in.
    auto* popupGo = GameObject::Create("Popup", canvas);
    popupGo->transform()->StretchToParent();
    auto* popupCanvas = popupGo->AddComponent<Canvas>();
    popupCanvas->SetOverrideSorting(true);
    popupCanvas->SetSortingOrder(5);
    auto* fade = popupGo->AddComponent<CanvasGroup>();
    Image* dim = Place(popupGo->transform(), "Dim", {0, 0}, {1080, 1920});
    dim->transform()->StretchToParent();
    dim->SetColor({0, 0, 0, 0.55f});
    Image* window = Place(popupGo->transform(), "Window", {0, 0}, {800, 700});
    window->SetColor({0.98f, 0.94f, 0.85f, 1});
    Place(window->transform(), "Badge", {0, 250}, {160, 160}, colours[2]);
    popupGo->SetActive(false);

    for (int f = 0; f < 150; ++f) {
        const bool check = f % 3 == 0 || (f >= 40 && f <= 100 && f % 3 == 1);
        leaf->transform()->SetLocalRotationZ(8 * std::sin(f * 0.15f));
        petals->spread = 20.f + f * 3.1f;
        petals->SetVerticesDirty();
        if (f % 10 == 0) label->SetText(std::to_string(f * 7) + " / 900");
        if (f >= 10 && f < 40)
            piece->transform()->SetAnchoredPosition(
                {-300.f + (f - 10) * 13.37f, -700.f + f * 9.1f});
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i]->transform()->SetAnchoredPosition({-400.f + i * 160 + f * 2.3f, 0});
        if (f == 20) tiles[3]->transform()->SetAsLastSibling();  // lifted above its neighbours
        if (f == 25) tiles[5]->SetColor({1, 1, 1, 0.4f});
        if (f == 30) Object::Destroy(tiles[7]->gameObject());
        if (f == 32) Place(board->transform(), "NewTile", {56, -56}, {100, 100}, colours[2]);
        if (f == 35) {  // the sky drawn again at another density, in the same texture
            std::vector<uint8_t> px(64 * 64 * 4, 200);
            renderer->ReplaceTextureRGBA(sky->texture.get(), 64, 64, px.data());
        }
        if (f == 45) popupGo->SetActive(true);
        if (f >= 45 && f <= 65) {
            fade->SetAlpha((f - 45) / 20.f);
            window->transform()->SetLocalScale(
                {0.8f + (f - 45) * 0.01f, 0.8f + (f - 45) * 0.01f, 1});
        }
        if (f == 80) fade->SetAlpha(0.5f);
        if (f == 90) popupGo->SetActive(false);
        if (f == 95) board->transform()->SetAsLastSibling();
        Step(check, "frame " + std::to_string(f));
        if (HasFailure()) return;
    }
    EXPECT_GT(checks, 60);
    EXPECT_GT(partialFrames, 100) << "most frames redraw only parts";
}

TEST_P(PartialRedraw, AnUnchangedFrameDrawsAndPresentsNothing) {
    auto* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    Image* back = Place(root->transform(), "Background", {0, 0}, {float(kW), float(kH)},
                        MakeSprite(8, 8, [](int x, int y) {
                            return Color{x / 8.f, y / 8.f, 0.5f, 1};
                        }));
    back->transform()->StretchToParent();
    Image* leaf = Place(root->transform(), "Leaf", {100, 100}, {40, 80}, nullptr);
    leaf->SetColor({0.2f, 0.6f, 0.2f, 1});
    for (int i = 0; i < 3; ++i) Step(false, "");
    renderer->Present();

    // Only the leaf turns: a small region, drawn from the opaque background, not a clear.
    leaf->transform()->SetLocalRotationZ(10);
    UIRenderer::Stats turned = Step(true, "leaf turned");
    renderer->Present();
    EXPECT_FALSE(turned.whole);
    EXPECT_EQ(turned.regions, 1);
    EXPECT_LT(turned.coverage, 0.02);
    EXPECT_FALSE(turned.cleared) << "the opaque background hides the clear colour";

    EXPECT_EQ(Step(false, "unchanged").regions, 0);
    const int presents = renderer->presents(), skipped = renderer->skippedPresents();
    renderer->Present();
    EXPECT_EQ(renderer->presents(), presents);
    EXPECT_EQ(renderer->skippedPresents(), skipped + 1);

    // Drawing that is not the UI's (a developer overlay) leaves the frame unknown: the
    // next frame is whole.
    Vertex v[3] = {
        {0, 0, Color::white(), 0, 0}, {50, 0, Color::white(), 0, 0}, {0, 50, Color::white(), 0, 0}};
    renderer->DrawGeometry(nullptr, v, 3, nullptr, 0);
    EXPECT_TRUE(Step(true, "after foreign drawing").whole);
}

INSTANTIATE_TEST_SUITE_P(Retentions, PartialRedraw,
                         ::testing::Values(Mode{"BackBuffer", Retention::Automatic},
                                           Mode{"TargetTexture", Retention::TargetTexture}),
                         [](const auto& info) { return std::string(info.param.name); });
