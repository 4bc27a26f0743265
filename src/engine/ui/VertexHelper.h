#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

struct UIVertex {
    Vector2 position;  // local space of the graphic's RectTransform
    Color color{};
    Vector2 uv;  // 0..1 over the texture, v = 0 at the top
};

// The mesh a graphic emits: triangles in its local space, in runs that share a texture.
class VertexHelper {
  public:
    struct Range {
        const Texture* texture = nullptr;
        int firstIndex = 0;
        int indexCount = 0;
    };

    void Clear();
    // Triangles added after this call use `tex` (null = flat colour).
    void SetTexture(const Texture* tex);
    int AddVert(Vector2 position, Color color, Vector2 uv = {});
    void AddTriangle(int a, int b, int c);
    // An axis-aligned quad: positions and uvs given as min/max corners.
    void AddRect(Rect position, Color color, Rect uv = {0, 0, 1, 1});
    // Any four corners in order around the quad.
    void AddQuad(const UIVertex (&v)[4]);

    int vertCount() const { return static_cast<int>(verts_.size()); }
    const std::vector<UIVertex>& verts() const { return verts_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<Range>& ranges() const { return ranges_; }
    // For effects that move vertices after emission.
    std::vector<UIVertex>& mutableVerts() { return verts_; }

  private:
    std::vector<UIVertex> verts_;
    std::vector<int> indices_;
    std::vector<Range> ranges_;
    const Texture* texture_ = nullptr;
};

}  // namespace engine
