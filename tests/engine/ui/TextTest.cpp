/*
 * Checks how text is wrapped, aligned, measured and turned into quads, with a fake font whose
 * round metrics let the expected numbers be worked out by hand. The first tests call TextLayout
 * directly and read its result struct. The last two go through a Text label on a canvas, where the
 * screen's scale and the reuse of a finished layout come in. The fake font notes the sizes and
 * counts the glyph calls made to it, which shows when layout work is done.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "support/UiTestSupport.h"

using namespace engine;

using namespace uitest;

namespace {
// fontSize 40 at scale 1 with the fake font: advance 20, ascent 32, descent 8, skip 50.
TextSettings Settings(FakeFont& f, Rect rect, TextAnchor a = TextAnchor::UpperLeft) {
    TextSettings s;
    s.font = &f;
    s.fontSize = 40;
    s.scale = 1;
    s.rect = rect;
    s.alignment = a;
    return s;
}
std::vector<float> QuadXs(const TextLayoutResult& r) {
    std::vector<float> xs;
    for (auto& q : r.quads) xs.push_back(q.position.x);
    return xs;
}
}  // namespace

class TextLayoutTest : public UiTest {
  protected:
    FakeFont font;
    TextLayout layout;
    TextLayoutResult out;
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndInsideLongWords) {
    // A width of 100 holds five advances of 20. Two words on a line would need 140, so each space
    // becomes a break; it adds neither a quad nor width, leaving 3 x 20 = 60.
    TextSettings s = Settings(font, {0, -500, 100, 500});
    layout.Layout("aaa bbb ccc", s, out);
    EXPECT_EQ(out.lineCount, 3);
    EXPECT_FLOAT_EQ(out.width, 60);
    EXPECT_FLOAT_EQ(out.height, 32 + 50 * 2 + 8);
    // Each line starts at the left edge again.
    EXPECT_EQ(QuadXs(out), (std::vector<float>{0, 20, 40, 0, 20, 40, 0, 20, 40}));

    layout.Layout("abcdefghij", s, out);
    // With no space to break at, the ten letters split five and five, and a line of exactly 100
    // still fits.
    EXPECT_EQ(out.lineCount, 2);
    EXPECT_FLOAT_EQ(out.width, 100);

    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    layout.Layout("aaa bbb ccc", s, out);
    EXPECT_EQ(out.lineCount, 1);
    // Eleven characters at 20 each, with the two spaces now counted.
    EXPECT_FLOAT_EQ(out.width, 220);

    // Hard breaks, line spacing and truncation.
    s.lineSpacing = 2;
    layout.Layout("a\n\nb", s, out);
    EXPECT_EQ(out.lineCount, 3);
    ASSERT_EQ(out.quads.size(), 2u);
    // The empty line counts as a line but has no quad, so b sits two line steps below a, each 50 x
    // 2 = 100.
    EXPECT_FLOAT_EQ(out.quads[0].position.yMax() - out.quads[1].position.yMax(), 200);
    s.lineSpacing = 1;
    // One line takes 32 + 8 = 40 of the 60 available; a second would need 90, so b and c are
    // dropped whole.
    s.rect = {0, -60, 100, 60};
    s.verticalOverflow = VerticalWrapMode::Truncate;
    layout.Layout("a\nb\nc", s, out);
    EXPECT_EQ(out.lineCount, 1);
    EXPECT_EQ(out.quads.size(), 1u);
}

TEST_F(TextLayoutTest, AlignsTheBlockInItsRectangle) {
    // "ab" is 40 wide and 40 tall (ascent 32 + descent 8) in a 200 x 100 box centred on 0.
    struct Case {
        TextAnchor a;
        float left, top;
    };
    // y grows upwards and top is the upper edge of the first letter: middle gives 40 / 2 = 20,
    // lower gives -50 + 40 = -10, and right gives a left edge of 100 - 40 = 60.
    const Case cases[] = {
        {TextAnchor::UpperLeft, -100, 50},   {TextAnchor::UpperCenter, -20, 50},
        {TextAnchor::UpperRight, 60, 50},    {TextAnchor::MiddleLeft, -100, 20},
        {TextAnchor::MiddleCenter, -20, 20}, {TextAnchor::MiddleRight, 60, 20},
        {TextAnchor::LowerLeft, -100, -10},  {TextAnchor::LowerCenter, -20, -10},
        {TextAnchor::LowerRight, 60, -10},
    };
    for (const Case& c : cases) {
        layout.Layout("ab", Settings(font, {-100, -50, 200, 100}, c.a), out);
        ASSERT_EQ(out.quads.size(), 2u);
        EXPECT_FLOAT_EQ(out.quads[0].position.x, c.left) << int(c.a);
        EXPECT_FLOAT_EQ(out.quads[0].position.yMax(), c.top) << int(c.a);
    }
}

TEST_F(TextLayoutTest, InlineSpritesTakeTheLineHeightAndKeepTheirAspect) {
    FakeTexture tex{400, 200};
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::shared_ptr<Texture>(&tex, [](Texture*) {});
    sprite->pixelRect = {0, 0, 400, 200};
    // The sprite is twice as wide as it is tall, so a line height of 40 makes it 80 wide and the x
    // that follows starts at 80.
    sprite->size = {200, 100};
    std::vector<std::shared_ptr<Sprite>> sheet{sprite};
    TextSettings s = Settings(font, {0, -100, 1000, 100});
    s.spriteSheet = &sheet;
    layout.Layout("<color=#ff0000><sprite=0>x</color>", s, out);
    ASSERT_EQ(out.quads.size(), 2u);
    const TextQuad& sq = out.quads[0];
    EXPECT_TRUE(sq.isSprite);
    EXPECT_EQ(sq.texture, &tex);
    EXPECT_FLOAT_EQ(sq.position.height, 40);
    EXPECT_FLOAT_EQ(sq.position.width, 80);
    EXPECT_FLOAT_EQ(out.quads[1].position.x, 80);
    EXPECT_TRUE(out.quads[1].hasColor);

    // An index the sheet does not have is shown as written.
    layout.Layout("<sprite=3>", s, out);
    // Ten characters as written, so ten quads.
    EXPECT_EQ(out.quads.size(), std::string("<sprite=3>").size());
}

TEST_F(TextLayoutTest, LabelMeasuresAtThePixelSizeOfTheCanvas) {
    Screen::width = 540;
    Screen::height = 960;
    Canvas* c = MakeCanvas();
    auto* go = GameObject::Create("Label", c->transform());
    go->transform()->SetSizeDelta({1000, 200});
    auto* t = go->AddComponent<Text>();
    t->SetFont(&font);
    t->SetFontSize(40);
    t->SetText("abcd");
    // Drops sizes noted before this point, so the loop below judges the measuring alone.
    font.sizesAsked.clear();
    // 40 units at half scale: 20 pixel glyphs, 10 pixel advances, 20 units back in canvas units.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 80);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 40);
    // An empty list would let the loop below pass without checking a single size.
    ASSERT_FALSE(font.sizesAsked.empty());
    for (int px : font.sizesAsked) EXPECT_EQ(px, 20);

    t->SetText("abcd efgh");
    go->transform()->SetSizeDelta({100, 200});
    // Preferred width ignores the box: nine characters at 20 units. Preferred height does wrap to
    // the box's 100 units, which puts abcd and efgh on separate lines.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 180);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 90);  // two lines: 32 + 50 + 8
}

TEST_F(TextLayoutTest, LabelKeepsItsLayoutUntilItsTextChanges) {
    Canvas* c = MakeCanvas();
    auto* go = GameObject::Create("Label", c->transform());
    go->transform()->SetSizeDelta({1000, 200});
    auto* t = go->AddComponent<Text>();
    t->SetFont(&font);
    t->SetText("Hi <color=#ff000080>there</color>");
    t->SetColor({0, 1, 0, 0.5f});
    const VertexHelper& m = t->GetMesh(1);
    // Four vertices for each of the seven visible letters; the space makes none. Vertex 8
    // therefore begins the third quad, the t of the coloured word.
    ASSERT_EQ(m.vertCount(), 7 * 4);
    EXPECT_EQ(m.verts()[0].color, (Color{0, 1, 0, 0.5f}));
    // The tag's colour, its alpha times the label's.
    EXPECT_NEAR(m.verts()[8].color.r, 1, 1e-6);
    EXPECT_NEAR(m.verts()[8].color.a, 0.5f * 128 / 255.f, 1e-6);

    // Taken after the first mesh is built, so asking again and changing the colour must both leave
    // it as it is, while the new colour still has to reach the vertices.
    int calls = font.glyphCalls;
    t->GetMesh(1);
    t->SetColor(Color::white());
    EXPECT_EQ(t->GetMesh(1).verts()[0].color, Color::white());
    EXPECT_EQ(font.glyphCalls, calls) << "a colour change must not lay the text out again";
    t->SetText("Bye");
    EXPECT_EQ(t->GetMesh(1).vertCount(), 3 * 4);
    // The count does rise for new text, so the equal count above is not just a counter standing
    // still.
    EXPECT_GT(font.glyphCalls, calls);
}
