/*
 * Builds a graphic's mesh on demand and measures it straight after. GetMesh compares the dirty
 * flag, rectangle and scale, calls the virtual OnPopulateMesh when one of them calls for it, then
 * MeasureMesh, which in turn runs MeasureParts. The serial, bounds, parts and opaque flag
 * therefore describe the mesh of the last build, not changes made since. Hit testing uses the
 * rectangle and needs no mesh.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    dirty_ = true;
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

const VertexHelper& Graphic::GetMesh(float canvasScale) {
    Rect r = rectTransform()->rect();
    if (dirty_ || r != meshRect_ || canvasScale != meshScale_) {
        // Rectangle and scale are stored before the build so that an OnPopulateMesh override
        // reading meshScale() sees the new scale. The flag is cleared first too: a
        // SetVerticesDirty() made during the build survives and forces another build on the next
        // call.
        meshRect_ = r;
        meshScale_ = canvasScale;
        dirty_ = false;
        mesh_.Clear();
        OnPopulateMesh(mesh_);
        MeasureMesh();
    }
    return mesh_;
}

void Graphic::MeasureMesh() {
    static uint64_t nextSerial = 0;
    meshSerial_ = ++nextSerial;
    const auto& verts = mesh_.verts();
    // Reset before the early return, so an empty mesh ends with zero bounds and no parts.
    meshOpaqueQuad_ = false;
    meshPartCount_ = 0;
    if (verts.empty()) {
        meshBounds_ = {};
        return;
    }
    Vector2 lo = verts[0].position, hi = lo;
    bool opaque = true;
    for (const UIVertex& v : verts) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        opaque = opaque && v.color.a >= 1;
    }
    meshBounds_ = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    MeasureParts();
    // Two triangles that split the bounds along a diagonal cover all of them.
    if (opaque && verts.size() == 4 && mesh_.indices().size() == 6 && mesh_.ranges().size() == 1 &&
        hi.x > lo.x && hi.y > lo.y) {
        int cornerMask = 0;
        // Each corner sets one bit: bottom-left 1, bottom-right 2, top-left 4, top-right 8; 0xF
        // means all four are present. Exact comparison works because lo and hi were copied from
        // these vertices.
        for (const UIVertex& v : verts) {
            bool onX = v.position.x == lo.x || v.position.x == hi.x;
            bool onY = v.position.y == lo.y || v.position.y == hi.y;
            if (onX && onY)
                cornerMask |= 1 << ((v.position.x == hi.x) + 2 * (v.position.y == hi.y));
        }
        const auto& idx = mesh_.indices();
        // The distinct vertices used by both triangles: 0,1,2 and 2,3,0 share 0 and 2.
        int shared[2], n = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 3; j < 6; ++j)
                if (idx[i] == idx[j] && n < 2 && (n == 0 || shared[0] != idx[i]))
                    shared[n++] = idx[i];
        bool valid = cornerMask == 0xF && n == 2;
        int used = 0;
        for (int i : idx) {
            valid = valid && i >= 0 && i < 4;
            if (valid) used |= 1 << i;
        }
        valid = valid && used == 0xF;
        for (int t = 0; valid && t < 6; t += 3)
            valid = idx[t] != idx[t + 1] && idx[t + 1] != idx[t + 2] && idx[t] != idx[t + 2];
        // Only a valid quad has both shared entries filled and in range, so they must not be read
        // before this test.
        if (valid) {
            const Vector2 p = verts[shared[0]].position, q = verts[shared[1]].position;
            meshOpaqueQuad_ = p.x != q.x && p.y != q.y;  // the shared edge is a diagonal
        }
    }
}

bool Graphic::Raycast(Vector2 world) const {
    const Matrix2D& m = rectTransform()->localToWorldMatrix();
    // A near-zero determinant means the matrix has no usable inverse.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-10f) return false;
    return rectTransform()->rect().Contains(m.Inverse() * world);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    vh.AddRect(rectTransform()->rect(), color_);
}

namespace {
Rect Union(const Rect& a, const Rect& b) {
    float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
    float x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}
float Area(const Rect& r) {
    return r.width * r.height;
}
}  // namespace

void Graphic::MeasureParts() {
    meshParts_[0] = meshBounds_;
    meshPartCount_ = 1;
    // Separate quads: four vertices and two triangles each, in order.
    const auto& verts = mesh_.verts();
    const auto& idx = mesh_.indices();
    const size_t quads = verts.size() / 4;
    // Any mesh that fails here or in the index check below keeps the single part set above.
    if (quads < 2 || verts.size() % 4 != 0 || idx.size() != quads * 6) return;
    for (size_t q = 0; q < quads; ++q)
        for (size_t k = q * 6; k < q * 6 + 6; ++k)
            if (idx[k] < int(q * 4) || idx[k] >= int(q * 4 + 4)) return;  // shared corners
    meshPartCount_ = 0;
    for (size_t q = 0; q < quads; ++q) {
        Vector2 lo = verts[q * 4].position, hi = lo;
        for (size_t v = q * 4 + 1; v < q * 4 + 4; ++v) {
            lo = {std::min(lo.x, verts[v].position.x), std::min(lo.y, verts[v].position.y)};
            hi = {std::max(hi.x, verts[v].position.x), std::max(hi.y, verts[v].position.y)};
        }
        Rect part{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        // Into the part it enlarges least; a new one while there is room.
        int best = -1;
        float bestGrowth = 0;
        for (int i = 0; i < meshPartCount_; ++i) {
            // Extra area the merge would cover: a 10x10 part at x 0 joined with one at x 20 spans
            // 30x10, so it grows by 200.
            float growth = Area(Union(meshParts_[i], part)) - Area(meshParts_[i]);
            if (best < 0 || growth < bestGrowth) {
                best = i;
                bestGrowth = growth;
            }
        }
        // No growth means the quad already fits inside. Once all slots are taken the cheapest
        // merge is accepted, so each quad stays covered however many there are.
        if (best >= 0 && (bestGrowth <= 0 || meshPartCount_ == kMeshParts))
            meshParts_[best] = Union(meshParts_[best], part);
        else
            meshParts_[meshPartCount_++] = part;
    }
}

}  // namespace engine
