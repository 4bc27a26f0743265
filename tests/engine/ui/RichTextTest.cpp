/*
 * Checks how marked-up text is cut into spans of text, style and sprite index. Small helpers build
 * the expected spans, a table pairs each markup string with them, and the result of ParseRichText
 * is compared whole. A second test follows nested bold and size tags by looking at single fields.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using namespace engine;

namespace {
RichTextStyle Plain() {
    return {};
}
RichTextStyle Colored(Color c) {
    RichTextStyle s;
    s.hasColor = true;
    s.color = c;
    return s;
}
// A sprite index of -1 marks a span of plain text, which Show tells apart by sprite >= 0.
RichTextSpan T(std::string text, RichTextStyle st = Plain()) {
    return {std::move(text), st, -1};
}
// The tag as written is kept as the span's text, beside the number taken from it.
RichTextSpan S(int n, std::string written, RichTextStyle st = Plain()) {
    return {std::move(written), st, n};
}

constexpr Color kOrange = Color::FromRGB(0xfc7121);
const Color kRed{1, 0, 0, 1};
// The alpha digits 80 in the markup are hex for 128, out of 255.
const Color kHalfBlue{0, 0, 1, 128 / 255.f};

// Spells spans out for failure messages. It tells that a span has a colour but not which, so spans
// that differ in colour alone print alike.
std::string Show(const std::vector<RichTextSpan>& spans) {
    std::string out;
    for (auto& s : spans) {
        out += "[" + s.text + (s.sprite >= 0 ? " sprite " + std::to_string(s.sprite) : "");
        if (s.style.hasColor) out += " color";
        out += "]";
    }
    return out;
}
}  // namespace

TEST(RichText, ParsesTheMarkupTheGameUses) {
    struct Case {
        const char* markup;
        std::vector<RichTextSpan> want;
    };
    const Case cases[] = {
        {"", {}},
        {"Score 120", {T("Score 120")}},
        {"Reach <color=#fc7121>500</color> points",
         {T("Reach "), T("500", Colored(kOrange)), T(" points")}},
        // Upper-case hex, and the alpha form.
        {"<color=#FF0000>a</color><color=#0000ff80>b</color>",
         {T("a", Colored(kRed)), T("b", Colored(kHalfBlue))}},
        // Nested colours: the inner one wins and the outer one comes back.
        {"<color=#ff0000>a<color=#fc7121>b</color>c</color>d",
         {T("a", Colored(kRed)), T("b", Colored(kOrange)), T("c", Colored(kRed)), T("d")}},
        {"<sprite=10> <sprite=11>", {S(10, "<sprite=10>"), T(" "), S(11, "<sprite=11>")}},
        {"x<color=#ff0000><sprite=2></color>", {T("x"), S(2, "<sprite=2>", Colored(kRed))}},
        // A tag left open runs to the end.
        {"a<color=#ff0000>b", {T("a"), T("b", Colored(kRed))}},
        // Unknown, malformed or unmatched tags stay as written.
        {"<i>x</i>", {T("<i>x</i>")}},
        {"<color=red>x</color>", {T("<color=red>x</color>")}},
        {"<color=#ff00>x", {T("<color=#ff00>x")}},
        {"<color=#gg0000>x", {T("<color=#gg0000>x")}},
        {"a</color>b", {T("a</color>b")}},
        {"<sprite=>a<sprite=-1><sprite=x>", {T("<sprite=>a<sprite=-1><sprite=x>")}},
        {"1 < 2 > 0", {T("1 < 2 > 0")}},
        {"<<color=#ff0000>a", {T("<"), T("a", Colored(kRed))}},
        {"a <color=#ff0000", {T("a <color=#ff0000")}},
    };
    for (const Case& c : cases) {
        auto got = ParseRichText(c.markup);
        // Comparing whole vectors checks the number of spans too: a malformed tag split off from
        // the text around it would fail.
        EXPECT_EQ(got, c.want) << c.markup << " gave " << Show(got);
    }
}

TEST(RichText, BoldAndSizeNestAndClose) {
    auto got = ParseRichText("<b>a<size=60>b</size></b>c</b>");
    // Stops here on a wrong count, since the indexing below could run past the end.
    ASSERT_EQ(got.size(), 3u) << Show(got);
    EXPECT_TRUE(got[0].style.bold);
    EXPECT_EQ(got[0].style.size, 0);
    EXPECT_TRUE(got[1].style.bold);
    EXPECT_EQ(got[1].style.size, 60);
    // The second closing bold tag has nothing left to close, so it stays as text and joins the c
    // before it.
    EXPECT_EQ(got[2].text, "c</b>");
    EXPECT_FALSE(got[2].style.bold);
}
