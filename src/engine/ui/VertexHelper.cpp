/*
 * Collects the vertices, indices and texture runs of one mesh. AddRect builds four corners for
 * AddQuad, which appends them and emits two triangles through AddTriangle, where runs are opened
 * and grown.
 */
#include "engine/ui/VertexHelper.h"

namespace engine {

void VertexHelper::Clear() {
    verts_.clear();
    indices_.clear();
    ranges_.clear();
    texture_ = nullptr;
}

void VertexHelper::SetTexture(const Texture* tex) {
    texture_ = tex;
}

int VertexHelper::AddVert(Vector2 p, Color c, Vector2 uv) {
    verts_.push_back({p, c, uv});
    return static_cast<int>(verts_.size()) - 1;
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    // A run grows while the texture stays the same: two quads in a row with one texture give a
    // single range of 12 indices.
    if (ranges_.empty() || ranges_.back().texture != texture_)
        ranges_.push_back({texture_, static_cast<int>(indices_.size()), 0});
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    ranges_.back().indexCount += 3;
}

void VertexHelper::AddRect(Rect p, Color c, Rect uv) {
    // uv rect: x/y is the top-left in texture space; v grows downwards while y grows up.
    UIVertex q[4] = {{{p.xMin(), p.yMin()}, c, {uv.xMin(), uv.yMax()}},
                     {{p.xMin(), p.yMax()}, c, {uv.xMin(), uv.yMin()}},
                     {{p.xMax(), p.yMax()}, c, {uv.xMax(), uv.yMin()}},
                     {{p.xMax(), p.yMin()}, c, {uv.xMax(), uv.yMax()}}};
    AddQuad(q);
}

void VertexHelper::AddQuad(const UIVertex (&v)[4]) {
    int base = vertCount();
    for (const UIVertex& x : v) verts_.push_back(x);
    // With base 4 the indices are 4, 5, 6 and 6, 7, 4, so both triangles share a diagonal.
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base + 2, base + 3, base);
}

}  // namespace engine
