/*
 * Draws the canvases through the current renderer, repainting only changed pixels where it can.
 * Draw builds the draw list, Record turns each entry into a Drawn, FindChanges compares those with
 * the last frame's and collects dirty rectangles, and DrawRegion paints the whole output or each
 * rectangle. DrawRegion batches vertices until the texture or clip changes, when Flush sends them.
 * The steps share the instance's members and must run in that order, because Record leaves indices
 * and mesh pointers that the later ones use.
 */
#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
// Compared with the canvas-group alpha alone, not with the graphic's own colour alpha.
constexpr float kMinAlpha = 0.001f;
// Pixels around a graphic's exact bounds that its drawing may still touch: rasterisers
// round corners, and labels are snapped to whole pixels.
constexpr int kBoxMargin = 2;
// Past this share of the output a whole frame is as cheap as its parts.
constexpr double kWholeShare = 0.6;
int hookId = 0;
// One instance serves the static methods, since the last frame's records must outlive each call.
UIRenderer& Instance() {
    static UIRenderer r;
    return r;
}

// The pixels a clip rectangle (world space, y up) lets through, rounded outwards as the
// renderer rounds it, and the ones it surely lets through.
PixelRect ClipOuter(const Rect& w, float screenH) {
    // The flip to a top-left origin turns yMax into the top edge. With a screen height of 100,
    // world y 10.2..20.6 becomes 79.4..89.8, so rows 79..90 here and 80..89 in ClipInner.
    return {int(std::floor(w.x)), int(std::floor(screenH - w.yMax())), int(std::ceil(w.xMax())),
            int(std::ceil(screenH - w.y))};
}
PixelRect ClipInner(const Rect& w, float screenH) {
    return {int(std::ceil(w.x)), int(std::ceil(screenH - w.yMax())), int(std::floor(w.xMax())),
            int(std::floor(screenH - w.y))};
}

// Where a local rectangle lands in window pixels (top-left origin), exactly.
struct PixelBounds {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool finite() const {
        return std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) &&
               std::isfinite(maxY);
    }
};
PixelBounds InWindow(const Rect& b, const Matrix2D& m, float screenH) {
    PixelBounds out;
    const Vector2 corners[4] = {
        {b.xMin(), b.yMin()}, {b.xMax(), b.yMin()}, {b.xMin(), b.yMax()}, {b.xMax(), b.yMax()}};
    // All four corners are needed, as a rotation or a negative scale can make any of them the
    // extreme one.
    for (int k = 0; k < 4; ++k) {
        Vector2 w = m * corners[k];
        float x = w.x, y = screenH - w.y;
        if (k == 0 || x < out.minX) out.minX = x;
        if (k == 0 || x > out.maxX) out.maxX = x;
        if (k == 0 || y < out.minY) out.minY = y;
        if (k == 0 || y > out.maxY) out.maxY = y;
    }
    return out;
}
// The pixels such bounds may touch, within `area`.
PixelRect Touched(const PixelBounds& b, const PixelRect& area) {
    // Infinity and NaN have no int value, so such bounds count as touching nothing.
    if (!b.finite()) return {};
    const float lim = 1e7f;  // far outside any output; keeps the ints sane
    // An x span of 10.3..20.4 becomes 8..23: rounded outwards to 10..21, then widened by the
    // margin.
    return PixelRect{int(std::floor(std::max(b.minX, -lim))) - kBoxMargin,
                     int(std::floor(std::max(b.minY, -lim))) - kBoxMargin,
                     int(std::ceil(std::min(b.maxX, lim))) + kBoxMargin,
                     int(std::ceil(std::min(b.maxY, lim))) + kBoxMargin}
        .Intersect(area);
}
}  // namespace

void UIRenderer::Install() {
    // The hook reads drawEveryFrame each time it runs, so the flag can change without installing
    // again.
    if (!hookId)
        hookId = Engine::AddHook(Engine::Phase::Render, [] {
            if (drawEveryFrame)
                DrawChanges();
            else
                Canvas::ForceUpdateCanvases();
        });
}

void UIRenderer::Uninstall() {
    if (hookId) Engine::RemoveHook(hookId);
    // Back to 0, so that Install can register the hook again.
    hookId = 0;
}

bool UIRenderer::installed() {
    return hookId != 0;
}

void UIRenderer::DrawFrame() {
    Canvas::ForceUpdateCanvases();
    if (Renderer* r = Renderer::current()) Instance().Draw(*r, true);
}

void UIRenderer::DrawChanges() {
    Canvas::ForceUpdateCanvases();
    if (Renderer* r = Renderer::current()) Instance().Draw(*r, false);
}

UIRenderer::Stats UIRenderer::lastFrameStats() {
    return Instance().stats_;
}

// Floats are compared exactly, so the smallest move counts as a change. The clip rectangle matters
// only when there is one.
bool UIRenderer::Drawn::Same(const Drawn& o) const {
    return mesh == o.mesh && textures == o.textures && matrix.a == o.matrix.a &&
           matrix.b == o.matrix.b && matrix.c == o.matrix.c && matrix.d == o.matrix.d &&
           matrix.tx == o.matrix.tx && matrix.ty == o.matrix.ty && tint == o.tint &&
           clipped == o.clipped && (!clipped || clip == o.clip) && box == o.box;
}

void UIRenderer::Flush(Renderer& r) {
    if (!indices_.empty()) {
        r.DrawGeometry(texture_, verts_.data(), int(verts_.size()), indices_.data(),
                       int(indices_.size()));
        ++stats_.drawCalls;
        stats_.vertices += int(verts_.size());
    }
    // Clearing keeps the capacity, so later batches reuse the memory.
    verts_.clear();
    indices_.clear();
}

void UIRenderer::SetClip(Renderer& r, int clip) {
    if (clip == clip_) return;
    // The waiting vertices belong to the old clip and must go out before it changes.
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

// Makes one record per entry, hidden graphics included, so that drawn_ is in drawing order and a
// graphic that fades out still matches its old record.
void UIRenderer::Record(Renderer& r) {
    const float screenH = float(Screen::height);
    const PixelRect output{0, 0, r.pixelWidth(), r.pixelHeight()};
    const uint64_t lastFrame = frame_ - 1;
    drawn_.clear();
    const auto& entries = list_.entries();
    for (const UIDrawList::Layer& layer : list_.layers()) {
        for (int i = layer.begin; i < layer.end; ++i) {
            const UIDrawList::Entry& e = entries[i];
            Graphic* g = e.graphic;
            Drawn d;
            d.graphic = g;
            d.entry = i;
            // The link to the old record holds only if the graphic was recorded in the very last
            // frame and that slot still names it. The pointers are just compared, because the old
            // one may be dangling.
            if (g->drawnFrame_ == lastFrame && g->drawnIndex_ >= 0 &&
                g->drawnIndex_ < int(previous_.size()) && previous_[g->drawnIndex_].graphic == g)
                d.previous = g->drawnIndex_;
            g->drawnFrame_ = frame_;
            // Next frame this index refers to previous_, once Draw has swapped the two vectors.
            g->drawnIndex_ = int(drawn_.size());
            d.tint = g->stateTint();
            d.tint.a *= e.alpha;
            d.clipped = e.clip >= 0;
            if (d.clipped) d.clip = list_.clips()[e.clip];
            const bool visible =
                e.alpha > kMinAlpha && (!d.clipped || (d.clip.width > 0 && d.clip.height > 0));
            if (visible) {
                const VertexHelper& mesh = g->GetMesh(e.scale);
                d.matrix = g->rectTransform()->localToWorldMatrix();
                // With no indices meshData stays null and the box empty, so the graphic is neither
                // drawn nor counted as dirty area.
                if (!mesh.indices().empty()) {
                    d.mesh = g->meshSerial();
                    d.meshData = &mesh;
                    bool opaqueTextures = true;
                    for (const VertexHelper::Range& range : mesh.ranges())
                        if (range.texture) {
                            d.textures += range.texture->serial;
                            opaqueTextures = opaqueTextures && range.texture->opaque;
                        }
                    const Matrix2D& m = d.matrix;
                    PixelRect area = output;
                    if (d.clipped) area = area.Intersect(ClipOuter(d.clip, screenH));
                    const PixelBounds b = InWindow(g->meshBounds(), m, screenH);
                    d.box = Touched(b, area);
                    d.parts[0] = d.box;
                    d.partCount = 1;
                    if (g->meshPartCount() > 1) {
                        // Separate parts replace the single box, so the gaps between them are not
                        // repainted. Parts outside the area are dropped, which can leave none.
                        d.partCount = 0;
                        for (int k = 0; k < g->meshPartCount(); ++k) {
                            PixelRect part = Touched(InWindow(g->meshParts()[k], m, screenH), area);
                            if (!part.empty()) d.parts[d.partCount++] = part;
                        }
                    }
                    // An axis-aligned opaque quad at full alpha sets every pixel well
                    // inside it; at the output's edges there is nothing further out.
                    if (b.finite() && g->meshIsOpaqueQuad() && opaqueTextures && d.tint.a >= 1 &&
                        m.b == 0 && m.c == 0 && !g->pixelSnap()) {
                        // A span of 10.3..50.6 covers 13..48: rounded inwards to 11..50, then
                        // narrowed by the margin. Cover must never claim a pixel the quad might
                        // miss, since DrawRegion skips everything below it.
                        PixelRect inner{
                            b.minX <= 0 ? 0 : int(std::ceil(b.minX)) + kBoxMargin,
                            b.minY <= 0 ? 0 : int(std::ceil(b.minY)) + kBoxMargin,
                            b.maxX >= output.x1 ? output.x1 : int(std::floor(b.maxX)) - kBoxMargin,
                            b.maxY >= output.y1 ? output.y1 : int(std::floor(b.maxY)) - kBoxMargin};
                        // Uses the inner clip, because a pixel the clip only partly lets through
                        // is not surely set.
                        if (d.clipped) inner = inner.Intersect(ClipInner(d.clip, screenH));
                        d.cover = inner.Intersect(output);
                    }
                }
            }
            drawn_.push_back(d);
        }
    }
}

void UIRenderer::FindChanges() {
    dirty_.Clear();
    previousSeen_.assign(previous_.size(), 0);
    // A graphic recorded before one that was above it last frame has changed places;
    // it is drawn again wherever it is, so every pair that swapped is redrawn.
    int highest = -1;
    for (const Drawn& d : drawn_) {
        // No record from the last frame: only the new place needs painting.
        if (d.previous < 0) {
            AddDirty(d);
            continue;
        }
        const Drawn& p = previous_[d.previous];
        previousSeen_[d.previous] = 1;
        // If the old indices now come in the order 0, 2, 1, the last one is below the highest so
        // far (2) and counts as moved.
        const bool moved = d.previous < highest;
        highest = std::max(highest, d.previous);
        if (moved || !d.Same(p)) {
            // Both places are dirty: the new one to show the graphic, the old one to bring back
            // what was behind it.
            AddDirty(d);
            AddDirty(p);
        }
    }
    // Records nobody claimed belong to graphics that are gone or no longer listed. Their stored
    // parts are enough to repaint the area.
    for (size_t i = 0; i < previous_.size(); ++i)
        if (!previousSeen_[i]) AddDirty(previous_[i]);
}

void UIRenderer::AddDirty(const Drawn& d) {
    for (int i = 0; i < d.partCount; ++i) dirty_.Add(d.parts[i]);
}

bool UIRenderer::Drawn::Touches(const PixelRect& region) const {
    // The box is a cheap first test; a region can still fall in a gap between the parts.
    if (!box.Intersects(region)) return false;
    for (int i = 0; i < partCount; ++i)
        if (parts[i].Intersects(region)) return true;
    return false;
}

void UIRenderer::DrawRegion(Renderer& r, const PixelRect& region, bool wholeOutput) {
    const Rect rect{float(region.x0), float(region.y0), float(region.x1 - region.x0),
                    float(region.y1 - region.y0)};
    r.SetRegion(wholeOutput ? nullptr : &rect);
    // Matches the renderer's state, since each region ends by lifting the clip. The first graphic
    // with no clip then needs no call.
    clip_ = -1;
    texture_ = nullptr;
    // Whatever is below the topmost opaque quad covering the region cannot show.
    size_t start = 0;
    bool covered = false;
    // Searched from the top down, so the first hit hides the most. Without a retained frame the
    // drawing starts from the clear colour.
    if (retained_)
        for (size_t i = drawn_.size(); i-- > 0;)
            if (drawn_[i].cover.Contains(region)) {
                start = i;
                covered = true;
                break;
            }
    if (!covered) {
        if (wholeOutput)
            r.Clear(clearColor);
        else
            r.FillRect(rect, clearColor);
        stats_.cleared = true;
    }
    const float screenH = float(Screen::height);
    const auto& entries = list_.entries();
    for (size_t i = start; i < drawn_.size(); ++i) {
        const Drawn& d = drawn_[i];
        // A whole frame hands the renderer everything, off-screen parts too (it clips).
        if (!d.meshData || (!wholeOutput && !d.Touches(region))) continue;
        // Looked up through d.entry, because drawn_ follows the sorted layers while entries keep
        // walk order.
        const UIDrawList::Entry& e = entries[d.entry];
        Graphic* g = e.graphic;
        const VertexHelper& mesh = *d.meshData;
        ++stats_.graphics;
        SetClip(r, e.clip);
        const Matrix2D& m = d.matrix;
        // Snapping is left out under rotation or skew, where rounding each corner by itself would
        // bend the shape.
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
            // Finds the range of vertices used: indices 4, 5, 6, 6, 7, 4 give lo = 4 and hi = 7,
            // so four vertices are copied.
            for (int k = range.firstIndex; k < range.firstIndex + range.indexCount; ++k) {
                lo = std::min(lo, mi[k]);
                hi = std::max(hi, mi[k]);
            }
            int base = int(verts_.size());
            for (int v = lo; v <= hi; ++v) {
                const UIVertex& src = mv[v];
                Vector2 w = m * src.position;
                if (snap) w = {std::round(w.x), std::round(w.y)};
                verts_.push_back({w.x, screenH - w.y, src.color * d.tint, src.uv.x, src.uv.y});
            }
            // Indices are shifted to where the copies landed: with lo = 4 and base = 10, index 6
            // becomes 12.
            for (int k = range.firstIndex; k < range.firstIndex + range.indexCount; ++k)
                indices_.push_back(mi[k] - lo + base);
        }
    }
    // The last batch must go out while its clip is still set.
    Flush(r);
    r.SetClipRect(nullptr);
    clip_ = -1;
    ++stats_.regions;
}

void UIRenderer::Draw(Renderer& r, bool whole) {
    stats_ = {};
    list_.Build();
    retained_ = r.PrepareRetainedFrame();
    const int w = r.pixelWidth(), h = r.pixelHeight();
    // Must come before Record, which takes frame_ - 1 as the last frame's stamp.
    ++frame_;
    // Last frame's records become previous_, and drawn_ takes over the older storage, which Record
    // clears and refills.
    previous_.swap(drawn_);
    Record(r);
    FindChanges();
    // The frame holds exactly what was drawn last only if nothing else touched it.
    const bool known = drewOn_ == &r && rendererGen_ == Renderer::generation() &&
                       contentSerial_ == r.contentSerial() && outputW_ == w && outputH_ == h &&
                       drewClear_ == clearColor;
    // At least 1, so that an output of zero size does not divide by zero below.
    const double outputArea = double(std::max(1, w)) * std::max(1, h);
    // Everything is drawn when asked for, when the frame's content is unknown, when something
    // changed on a renderer that keeps no frame, or when the dirty area is too large: over 600,000
    // pixels of a 1000 by 1000 output.
    if (whole || !known || (!retained_ && !dirty_.empty()) ||
        double(dirty_.area()) > kWholeShare * outputArea) {
        DrawRegion(r, {0, 0, w, h}, true);
        stats_.whole = true;
        stats_.coverage = 1;
    } else {
        const PixelRect output{0, 0, w, h};
        for (const PixelRect& rect : dirty_.rects()) {
            PixelRect inside = rect.Intersect(output);
            if (inside.empty()) continue;
            DrawRegion(r, inside, false);
            stats_.coverage += double(inside.area()) / outputArea;
        }
    }
    r.SetRegion(nullptr);
    // Without any drawing the stored values already match, since an unknown frame is drawn whole.
    // contentSerial is read after the drawing, so that anything drawn later by others shows up as
    // a difference.
    if (stats_.regions > 0) {
        drewOn_ = &r;
        rendererGen_ = Renderer::generation();
        contentSerial_ = r.contentSerial();
        outputW_ = w;
        outputH_ = h;
        drewClear_ = clearColor;
    }
}

}  // namespace engine
