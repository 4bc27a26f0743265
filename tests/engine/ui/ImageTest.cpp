/*
 * Builds image meshes and checks their geometry instead of drawing them. MeshArea and MeshCovers
 * reduce a triangle list to its total area and to whether a point lies inside it, so the tests do
 * not depend on how a shape is cut into triangles. The fixture supplies a 200 x 100 image and a
 * sprite on a fake texture, and the tests go through the simple, sliced and filled types.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/UiTestSupport.h"

using namespace engine;

using namespace uitest;

namespace {
// Adds up half the absolute cross product of each triangle, so winding does not matter.
// Overlapping triangles count twice, which lets an area check catch overlaps as well as gaps. An
// empty mesh gives 0.
float MeshArea(const VertexHelper& m) {
    float area = 0;
    const auto& v = m.verts();
    const auto& i = m.indices();
    // Written as k + 2 < size because size - 2 would wrap round for an empty, unsigned size.
    for (size_t k = 0; k + 2 < i.size(); k += 3) {
        Vector2 a = v[i[k]].position, b = v[i[k + 1]].position, c = v[i[k + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}
// True if some triangle holds the point. The point is inside when it is not on opposite sides of
// two edges, whichever way the triangle winds; a point exactly on an edge gives 0 and counts as
// covered.
bool MeshCovers(const VertexHelper& m, Vector2 p) {
    const auto& v = m.verts();
    const auto& i = m.indices();
    for (size_t k = 0; k + 2 < i.size(); k += 3) {
        Vector2 a = v[i[k]].position, b = v[i[k + 1]].position, c = v[i[k + 2]].position;
        // The sign tells on which side of the line from p0 to p1 the point q lies, and 0 means on
        // the line.
        auto side = [](Vector2 p0, Vector2 p1, Vector2 q) {
            return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
        };
        float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}
}  // namespace

class ImageTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        // A 200 x 100 image centred on its pivot: local rect (-100, -50) .. (100, 50).
        image = GameObject::Create("Image", canvas->transform())->AddComponent<Image>();
        image->transform()->SetSizeDelta({200, 100});
        sprite = std::make_shared<Sprite>();
        // The texture is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing.
        sprite->texture = std::shared_ptr<Texture>(&tex, [](Texture*) {});
        sprite->pixelRect = {100, 0, 200, 100};  // right half of a 400 x 100 texture
        // 100 x 50 units over 200 x 100 pixels makes two texture pixels per unit, which the border
        // check below relies on.
        sprite->size = {100, 50};
    }
    Canvas* canvas = nullptr;
    Image* image = nullptr;
    FakeTexture tex{400, 100};
    std::shared_ptr<Sprite> sprite;
};

TEST_F(ImageTest, SimpleMapsTheSpriteRegionAndFlatColourHasNoTexture) {
    const VertexHelper& flat = image->GetMesh(1);
    ASSERT_EQ(flat.ranges().size(), 1u);
    EXPECT_EQ(flat.ranges()[0].texture, nullptr);
    EXPECT_FLOAT_EQ(MeshArea(flat), 200 * 100);

    image->SetSprite(sprite);
    image->SetColor({1, 0, 0, 0.5f});
    const VertexHelper& m = image->GetMesh(1);
    EXPECT_EQ(m.ranges()[0].texture, &tex);
    // The limits start the wrong way round so that the vertices replace them.
    float umin = 1, umax = 0;
    for (auto& v : m.verts()) {
        umin = std::min(umin, v.uv.x);
        umax = std::max(umax, v.uv.x);
        EXPECT_EQ(v.color, (Color{1, 0, 0, 0.5f}));
        // Bottom of the rectangle is the bottom (v = 1) of the texture.
        EXPECT_FLOAT_EQ(v.uv.y, v.position.y < 0 ? 1.f : 0.f);
    }
    // The region runs from pixel 100 to pixel 300 of 400, hence 0.25 and 0.75.
    EXPECT_FLOAT_EQ(umin, 0.25f);
    EXPECT_FLOAT_EQ(umax, 0.75f);

    // Preserve aspect: a 2:1 sprite in a 200 x 200 box becomes 200 x 100, centred.
    image->transform()->SetSizeDelta({200, 200});
    image->SetPreserveAspect(true);
    EXPECT_FLOAT_EQ(MeshArea(image->GetMesh(1)), 200 * 100);
    // The fitted picture spans y from -50 to 50, so 60 is in the empty band and 40 is inside.
    EXPECT_FALSE(MeshCovers(image->GetMesh(1), {0, 60}));
    EXPECT_TRUE(MeshCovers(image->GetMesh(1), {0, 40}));
}

TEST_F(ImageTest, SlicedKeepsBordersAndStretchesTheMiddle) {
    sprite->borderL = sprite->borderR = 20;
    sprite->borderB = sprite->borderT = 10;
    image->SetSprite(sprite);
    image->SetType(Image::Type::Sliced);
    const VertexHelper& m = image->GetMesh(1);
    // Three columns by three rows of quads, each with its own four vertices.
    EXPECT_EQ(m.vertCount(), 9 * 4);
    std::vector<float> xs, us;
    for (auto& v : m.verts()) {
        // Collects the distinct columns; neighbouring quads must share exactly the same x, or an
        // extra entry would appear.
        if (std::find(xs.begin(), xs.end(), v.position.x) == xs.end()) xs.push_back(v.position.x);
        if (std::find(us.begin(), us.end(), v.uv.x) == us.end()) us.push_back(v.uv.x);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(us.begin(), us.end());
    EXPECT_EQ(xs, (std::vector<float>{-100, -80, 80, 100}));
    // 20 units of a 100-unit sprite over 200 texture pixels: 40 pixels of 400.
    EXPECT_EQ(us, (std::vector<float>{0.25f, 0.35f, 0.65f, 0.75f}));
    EXPECT_FLOAT_EQ(MeshArea(m), 200 * 100);

    // Smaller than its borders: the borders shrink together, nothing overlaps.
    image->transform()->SetSizeDelta({20, 100});
    // The borders want 20 + 20 = 40 units but only 20 are there. Without shrinking, the overlap
    // would be counted twice and the area would come out too large.
    EXPECT_FLOAT_EQ(MeshArea(image->GetMesh(1)), 20 * 100);
    image->SetFillCenter(false);
    image->transform()->SetSizeDelta({200, 100});
    // The hole is 200 - 2 * 20 = 160 wide and 100 - 2 * 10 = 80 high.
    EXPECT_FLOAT_EQ(MeshArea(image->GetMesh(1)), 200 * 100 - 160 * 80);
}

TEST_F(ImageTest, FilledCutsTheRightShare) {
    image->SetSprite(sprite);
    image->SetType(Image::Type::Filled);
    struct Case {
        Image::FillMethod method;
        // The meaning depends on the method: 0 is the left edge for Horizontal but the bottom for
        // Vertical.
        int origin;
        bool clockwise;
        float amount;
        // Kept apart from amount because the two differ for Radial90: half of the quarter turn is
        // 45 degrees, which cuts a 100 x 100 triangle of area 5000 from 20000, a share of 0.25.
        float areaShare;
        Vector2 inside, outside;
    };
    using M = Image::FillMethod;
    const Case cases[] = {
        {M::Horizontal, 0, true, 0.25f, 0.25f, {-90, 0}, {-40, 0}},
        {M::Horizontal, 1, true, 0.25f, 0.25f, {90, 0}, {40, 0}},
        {M::Vertical, 0, true, 0.5f, 0.5f, {0, -40}, {0, 10}},
        {M::Vertical, 1, true, 0.5f, 0.5f, {0, 40}, {0, -10}},
        // Full turns from the bottom: clockwise sweeps the left half first.
        {M::Radial360, 0, true, 0.5f, 0.5f, {-50, 0}, {50, 0}},
        {M::Radial360, 0, false, 0.5f, 0.5f, {50, 0}, {-50, 0}},
        {M::Radial360, 0, true, 0.25f, 0.25f, {-50, -20}, {-50, 20}},
        {M::Radial360, 0, true, 1, 1, {99, 49}, {200, 0}},
        {M::Radial360, 2, true, 0.75f, 0.75f, {50, 0}, {-50, 20}},
        // Half turn about the bottom middle, quarter turn about the bottom-left corner.
        {M::Radial180, 0, true, 0.5f, 0.5f, {-50, 10}, {50, 10}},
        {M::Radial90, 0, false, 1, 1, {99, 49}, {200, 0}},
        // Angles, not areas: half of the quarter turn of a 2:1 box is a quarter of it.
        {M::Radial90, 0, true, 0.5f, 0.25f, {-90, 40}, {90, -40}},
        {M::Horizontal, 0, true, 0.0005f, 0, {-100, 0}, {-100, 0}},
    };
    for (const Case& c : cases) {
        // All four fill settings are written for each row, so nothing is left over from the
        // previous one.
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        const VertexHelper& m = image->GetMesh(1);
        SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " origin " << c.origin
                                        << " cw " << c.clockwise << " amount " << c.amount);
        // The tolerance is smaller than the last row's amount of 0.0005, so that row passes only
        // if the sliver is dropped altogether.
        EXPECT_NEAR(MeshArea(m) / (200 * 100), c.areaShare, 1e-4);
        // An empty mesh has no inside point to test. The last row therefore gives the same
        // left-edge point twice, and only the outside check uses it.
        if (c.areaShare > 0) {
            EXPECT_TRUE(MeshCovers(m, c.inside));
        }
        EXPECT_FALSE(MeshCovers(m, c.outside));
    }
}
