/*
 * Tests reading a document's size from the root svg element's text alone, without rasterising it.
 * A table of small inputs covers units, rounding, markup before the root and inputs that yield no
 * size. A second test compares the declared size with the rasterised one for the shipped sprites,
 * so the two code paths cannot drift apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/RgbaImage.h"
#include "engine/render/SvgSize.h"

using namespace engine;

namespace {

// One input text and the size it should give; nullopt means that no absolute size can be read.
struct SizeCase {
    const char* name;
    const char* text;
    std::optional<Vector2> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const SizeCase& k, std::ostream* os) {
    *os << k.name;
}

class SvgDeclaredSizeTest : public ::testing::TestWithParam<SizeCase> {};

// Absolute units convert at 96 px per inch, so 72pt, 1in, 25.4mm and 2.54cm all give 96. Fractions
// round up: 10.2 becomes 11 and 7.5 becomes 8. In the unclosed case the width's value runs on to
// the next quote and reads "30 height=", which is not a number.
const SizeCase kCases[] = {
    {"plain", R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">)",
     Vector2{120, 80}},
    {"after_declaration_and_comment",
     R"(<?xml version="1.0"?><!-- <svg width="1" height="1"> --><!TweenCTYPE svg><svg
        width='40' height = "20">)",
     Vector2{40, 20}},
    {"px_and_fraction_round_up", R"(<svg width="10.2px" height="7.5">)", Vector2{11, 8}},
    {"points_and_inches", R"(<svg width="72pt" height="1in">)", Vector2{96, 96}},
    {"millimetres", R"(<svg width="25.4mm" height="2.54cm">)", Vector2{96, 96}},
    {"other_attribute_names_are_not_the_size",
     R"(<svg stroke-width="3" data-height="9" width="30" height="12">)", Vector2{30, 12}},
    {"percent_is_relative", R"(<svg width="100%" height="50">)", std::nullopt},
    {"font_relative", R"(<svg width="3em" height="50">)", std::nullopt},
    {"height_missing", R"(<svg width="30" viewBox="0 0 30 30">)", std::nullopt},
    {"zero", R"(<svg width="0" height="10">)", std::nullopt},
    {"not_a_number", R"(<svg width="wide" height="10">)", std::nullopt},
    {"unclosed_value", R"(<svg width="30 height="10">)", std::nullopt},
    {"other_root_element", R"(<html><svg width="30" height="10">)", std::nullopt},
    {"svg_prefix_of_another_name", R"(<svgx width="30" height="10">)", std::nullopt},
    {"no_document", "this is not an svg document", std::nullopt},
};

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SvgDeclaredSizeTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST_P(SvgDeclaredSizeTest, ReadsTheRootElement) {
    const SizeCase& k = GetParam();
    EXPECT_EQ(SvgDeclaredSize(k.text), k.expected);
}

// The size read from the root is exactly what rasterising at the document's own size
// gives, for every sprite the game ships.
TEST(SvgDeclaredSize, MatchesTheRasterisedSizeOfEveryShippedSprite) {
    int checked = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(FD_TEST_ASSETS) + "/sprites")) {
        // Other files in the folder are skipped and do not count towards the total.
        if (entry.path().extension() != ".svg") continue;
        std::ifstream f(entry.path(), std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        RgbaImage img;
        ASSERT_TRUE(RasterizeSvg(ss.str(), 0, 0, img)) << entry.path();
        auto declared = SvgDeclaredSize(ss.str());
        // Asserted, not expected, because the next line dereferences the optional.
        ASSERT_TRUE(declared) << entry.path() << " declares no size on its root";
        EXPECT_EQ(*declared, Vector2(float(img.width), float(img.height))) << entry.path();
        ++checked;
    }
    // Without this an empty or nearly empty folder would pass with nothing compared.
    EXPECT_GT(checked, 50);
}
