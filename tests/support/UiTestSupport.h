/*
 * Lets UI tests run without a real font, texture or graphics device and look at what the UI did.
 * Two records are kept: the draw calls that reach a RecordingRenderer once a test has made it
 * current, and the pointer events that Recorder components append to the fixture's one log, where
 * the order of events across objects can be compared. The fixtures set the window size and reset
 * input before a test, and build canvases, images and an event system on request. Teardown shuts
 * the engine down and lets go of the current renderer.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEventData.h"

namespace uitest {

struct FakeTexture : engine::Texture {
    FakeTexture(int w, int h) {
        width = w;
        height = h;
    }
};

// Monospaced metrics: every glyph advances half its pixel size; ascent 0.8, descent 0.2,
// line skip 1.25 of the size. Records the pixel sizes asked for.
class FakeFont : public engine::Font {
  public:
    FakeTexture atlas{256, 256};
    // Glyph and Metrics both append here, repeats included, while glyphCalls counts Glyph alone.
    std::vector<int> sizesAsked;
    int glyphCalls = 0;
    engine::GlyphInfo Glyph(uint32_t cp, int px) override {
        ++glyphCalls;
        sizesAsked.push_back(px);
        engine::GlyphInfo g;
        g.texture = &atlas;
        // The atlas is a grid of 16-pixel cells picked by code point: 'A' (65) falls in column 1,
        // row 4, so its rectangle starts at (16, 64). Code points 256 apart share a cell.
        g.pixelRect = {float(cp % 16) * 16, float(cp / 16 % 16) * 16, 16, 16};
        // Whole-number division drops the half: size 20 advances 10, size 15 advances 7.
        g.advance = px / 2;
        g.bearingX = 0;
        g.bearingY = px * 8 / 10;
        // A space has no width to draw but still advances and stays valid, so the text after it
        // keeps its distance.
        g.width = cp == ' ' ? 0 : px / 2;
        g.height = px * 8 / 10;
        g.valid = true;
        return g;
    }
    engine::LineMetrics Metrics(int px) override {
        sizesAsked.push_back(px);
        // Size 20 gives 16, -4 and 25; the descent is negative because it lies below the baseline.
        return {px * 8 / 10, -(px * 2 / 10), px * 125 / 100};
    }
    int Kerning(uint32_t, uint32_t, int) override { return 0; }
    bool canDraw() const override { return true; }
};

// Keeps what the UI asked to draw.
class RecordingRenderer : public engine::Renderer {
  public:
    // Vertices and indices are copied, so a recorded call outlives the arrays it was drawn from.
    // The texture is a bare pointer and must still be alive when a test follows it. The clip
    // rectangle counts only when clipped is true; otherwise it is whatever was set last.
    struct Call {
        const engine::Texture* texture;
        std::vector<engine::Vertex> verts;
        std::vector<int> indices;
        bool clipped;
        engine::Rect clip;
    };
    std::vector<Call> calls;
    int clears = 0;
    bool clipOn = false;
    engine::Rect clip;
    // Set to false, draws still raise drawCount but their geometry is not copied.
    bool record = true;
    int drawCount = 0;

    int pixelWidth() const override { return engine::Screen::width; }
    int pixelHeight() const override { return engine::Screen::height; }
    void Clear(engine::Color) override {
        ++clears;
        // A clear starts a new picture, so calls holds what was drawn since the last one, while
        // clears and drawCount keep adding up.
        calls.clear();
    }
    void DrawGeometry(const engine::Texture* t, const engine::Vertex* v, int nv, const int* idx,
                      int ni) override {
        ++drawCount;
        if (record)
            calls.push_back({t, std::vector<engine::Vertex>(v, v + nv),
                             std::vector<int>(idx, idx + ni), clipOn, clip});
    }
    void SetClipRect(const engine::Rect* r) override {
        clipOn = r != nullptr;
        if (r) clip = *r;
    }
    std::shared_ptr<engine::Texture> CreateTextureRGBA(int w, int h, const void*) override {
        return std::make_shared<FakeTexture>(w, h);
    }
    void UpdateTextureRGBA(engine::Texture*, const engine::Rect&, const void*) override {}
    void Present() override {}
    bool SavePNG(const std::string&) override { return false; }
    bool ReadPixel(int, int, engine::Color&) override { return false; }
};

// Logs every pointer event it gets as "name:Event".
struct Recorder : engine::Behaviour,
                  engine::IPointerDownHandler,
                  engine::IPointerUpHandler,
                  engine::IPointerClickHandler,
                  engine::IBeginDragHandler,
                  engine::IDragHandler,
                  engine::IEndDragHandler,
                  engine::IPointerEnterHandler,
                  engine::IPointerExitHandler,
                  engine::IDropHandler,
                  engine::IInitializePotentialDragHandler {
    // Not owned. While it is null no event is logged, though dragDeltas still fills.
    std::vector<std::string>* log = nullptr;
    std::vector<engine::Vector2> dragDeltas;
    bool cancelPress = false;
    bool cancelDrag = false;
    void Add(const char* ev) {
        if (log) log->push_back(gameObject()->name + ":" + ev);
    }
    void OnPointerDown(engine::PointerEventData& d) override {
        Add("Down");
        // The event data comes by reference, so the caller gets it back with no press target and
        // no right to a click.
        if (cancelPress) {
            d.pointerPress = nullptr;
            d.eligibleForClick = false;
        }
    }
    void OnPointerUp(engine::PointerEventData&) override { Add("Up"); }
    void OnPointerClick(engine::PointerEventData&) override { Add("Click"); }
    void OnInitializePotentialDrag(engine::PointerEventData&) override { Add("InitDrag"); }
    void OnBeginDrag(engine::PointerEventData& d) override {
        Add("BeginDrag");
        // Drops the drag target from inside the begin event, which is how a handler turns down its
        // own drag.
        if (cancelDrag) d.pointerDrag = nullptr;
    }
    void OnDrag(engine::PointerEventData& d) override {
        Add("Drag");
        dragDeltas.push_back(d.delta);
    }
    void OnEndDrag(engine::PointerEventData&) override { Add("EndDrag"); }
    void OnPointerEnter(engine::PointerEventData&) override { Add("Enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Add("Exit"); }
    void OnDrop(engine::PointerEventData&) override { Add("Drop"); }
};

// A root canvas at 1080 x 1920 window pixels (scale 1) with a raycaster, and helpers to
// place rectangles by their centre in window pixels (top-left origin).
class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
        engine::Input::Reset();
    }
    void TearDown() override {
        // The current renderer, the input state and the screen size are static, so they would
        // carry over into the next test if they were not put back here.
        engine::Engine::Shutdown();
        engine::Renderer::SetCurrent(nullptr);
        engine::Input::Reset();
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
    }

    engine::Canvas* MakeCanvas(const std::string& name = "Canvas", bool scaler = true) {
        auto* go = engine::GameObject::Create(name);
        if (scaler) go->AddComponent<engine::CanvasScaler>();
        auto* c = go->AddComponent<engine::Canvas>();
        go->AddComponent<engine::GraphicRaycaster>();
        return c;
    }
    engine::EventSystem* MakeEventSystem() {
        return engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    // An image centred at (cx, cy) window pixels (y down) of size w x h, under parent
    // whose rectangle covers the window.
    engine::Image* MakeImage(engine::RectTransform* parent, const std::string& name, float cx,
                             float cy, float w, float h) {
        auto* go = engine::GameObject::Create(name, parent);
        // Both anchors sit in the bottom-left corner and y counts up from there, so the window's y
        // is turned over: cy = 100 in a window 1920 high becomes 1820. The screen height must
        // therefore be set before the image is made.
        go->transform()->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f},
                                   {cx, float(engine::Screen::height) - cy}, {w, h});
        return go->AddComponent<engine::Image>();
    }
    Recorder* AddRecorder(engine::GameObject* go) {
        auto* r = go->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    void Frame() { engine::Engine::Frame(1 / 60.0); }

    std::vector<std::string> log;
};

// A canvas, an event system and a full-window background that takes raycasts.
class TouchTest : public UiTest {
  protected:
    void SetUp() override {
        // The base setup comes first because MakeImage works from the window height it sets.
        UiTest::SetUp();
        canvas = MakeCanvas();
        events = MakeEventSystem();
        MakeImage(canvas->transform(), "Background", 540, 960, 1080, 1920);
    }
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
};

}  // namespace uitest
