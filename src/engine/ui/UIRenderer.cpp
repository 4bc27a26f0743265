#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace {
constexpr float kMinAlpha = 0.001f;
int hookId = 0;
UIRenderer& Instance() {
    static UIRenderer r;
    return r;
}
}  // namespace

void UIRenderer::Install() {
    if (!hookId)
        hookId = Engine::AddHook(Engine::Phase::Render, [] {
            if (drawEveryFrame)
                DrawFrame();
            else
                Canvas::ForceUpdateCanvases();
        });
}

void UIRenderer::Uninstall() {
    if (hookId) Engine::RemoveHook(hookId);
    hookId = 0;
}

bool UIRenderer::installed() {
    return hookId != 0;
}

void UIRenderer::DrawFrame() {
    Canvas::ForceUpdateCanvases();
    if (Renderer* r = Renderer::current()) Instance().Draw(*r);
}

UIRenderer::Stats UIRenderer::lastFrameStats() {
    return Instance().stats_;
}

void UIRenderer::Flush(Renderer& r) {
    if (!indices_.empty()) {
        r.DrawGeometry(texture_, verts_.data(), int(verts_.size()), indices_.data(),
                       int(indices_.size()));
        ++stats_.drawCalls;
        stats_.vertices += int(verts_.size());
    }
    verts_.clear();
    indices_.clear();
}

void UIRenderer::SetClip(Renderer& r, int clip) {
    if (clip == clip_) return;
    Flush(r);
    clip_ = clip;
    if (clip < 0) {
        r.SetClipRect(nullptr);
        return;
    }
    // World space is y-up window pixels; the renderer counts from the top.
    const Rect& w = list_.clips()[clip];
    Rect px{w.x, float(Screen::height) - w.yMax(), w.width, w.height};
    r.SetClipRect(&px);
}

void UIRenderer::Draw(Renderer& r) {
    stats_ = {};
    list_.Build();
    r.SetClipRect(nullptr);
    r.Clear(clearColor);
    clip_ = -1;
    texture_ = nullptr;
    const float screenH = float(Screen::height);
    const auto& entries = list_.entries();
    for (const UIDrawList::Layer& layer : list_.layers()) {
        for (int i = layer.begin; i < layer.end; ++i) {
            const UIDrawList::Entry& e = entries[i];
            if (e.alpha <= kMinAlpha) continue;
            if (e.clip >= 0) {
                const Rect& c = list_.clips()[e.clip];
                if (c.width <= 0 || c.height <= 0) continue;
            }
            Graphic* g = e.graphic;
            const VertexHelper& mesh = g->GetMesh(e.scale);
            if (mesh.indices().empty()) continue;
            ++stats_.graphics;
            SetClip(r, e.clip);
            Color tint = g->stateTint();
            tint.a *= e.alpha;
            const Matrix2D& m = g->rectTransform()->localToWorldMatrix();
            const bool snap = g->pixelSnap() && m.b == 0 && m.c == 0;
            const auto& mv = mesh.verts();
            const auto& mi = mesh.indices();
            for (const VertexHelper::Range& range : mesh.ranges()) {
                if (range.texture != texture_) {
                    Flush(r);
                    texture_ = range.texture;
                }
                // Copy just the vertices this run uses.
                int lo = mi[range.firstIndex], hi = lo;
                for (int k = range.firstIndex; k < range.firstIndex + range.indexCount; ++k) {
                    lo = std::min(lo, mi[k]);
                    hi = std::max(hi, mi[k]);
                }
                int base = int(verts_.size());
                for (int v = lo; v <= hi; ++v) {
                    const UIVertex& src = mv[v];
                    Vector2 w = m * src.position;
                    if (snap) w = {std::round(w.x), std::round(w.y)};
                    verts_.push_back({w.x, screenH - w.y, src.color * tint, src.uv.x, src.uv.y});
                }
                for (int k = range.firstIndex; k < range.firstIndex + range.indexCount; ++k)
                    indices_.push_back(mi[k] - lo + base);
            }
        }
    }
    Flush(r);
    r.SetClipRect(nullptr);
}
