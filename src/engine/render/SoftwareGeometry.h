#pragma once
#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

#include <array>
#include <vector>

namespace engine {

// Triangles made safe (and exact) for SDL 2.26's software rasteriser before they are queued.
//
// That rasteriser keeps a triangle's texel coordinate times its doubled fixed-point area
// in a 32-bit int; once the product passes 2^31 the lookups wrap and read outside the
// texture (a full-window background at 1080x1920 already does). It works in whole texels
// taken from u * width and pulls a triangle's largest ones in by one, which squeezes
// every texture by a texel, and it refuses a whole draw when one UV is outside [0, 1].
// So: UVs are snapped to whole texels that SDL samples as a GPU would, and
// triangles too big or too far off-screen are clipped to what can show and cut along a
// grid into pieces small enough to stay below the limit.
//
// Textures are expected to carry one extra column and row, copies of their last ones:
// the snapped coordinates may step onto them, never further.
class SoftwareGeometry {
  public:
    // The visible part of the output in pixels (the output cut by the clip rect);
    // texW/texH the texture's size without its extra column and row, 0 for flat colour.
    SoftwareGeometry(SDL_Rect visible, int texW, int texH);

    // Takes `vertices` (UVs within [0, 1]; pieces are appended) and the triangle
    // list (indices, or every three vertices when idx is null); fills `indices` with what
    // SDL should draw. Triangles drawn as they are keep their indices, so SDL still sees
    // the same shared corners.
    void Prepare(std::vector<SDL_Vertex>& vertices, const int* idx, int ni,
                 std::vector<int>& indices) const;

    // Side of the grid cells big triangles are cut into: the largest that keeps any
    // triangle inside a cell below the rasteriser's limit for this texture.
    static int CellSide(int texW, int texH);

  private:
    enum class Verdict { Draw, Cut, Drop };
    Verdict Judge(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) const;
    // Appends one triangle with its own three vertices, textured ones with snapped texels.
    void Emit(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, SDL_Vertex a,
              SDL_Vertex b, SDL_Vertex c) const;
    void Cut(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, SDL_Vertex a,
             SDL_Vertex b, SDL_Vertex c) const;
    static void SnapTexels(const std::array<SDL_Vertex*, 3>& t, bool alongU, int size);

    SDL_Rect visible_;
    int texW_, texH_;
    int cell_;
};

}  // namespace engine
