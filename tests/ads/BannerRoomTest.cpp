#include <gtest/gtest.h>

#include "content/BannerRoom.h"
#include "engine/ui/CanvasScaler.h"

using namespace engine;

struct RoomCase {
    const char* name;
    int w, h;
    float banner;  // pixels
};
void PrintTo(const RoomCase& c, std::ostream* os) {
    *os << c.name;
}

class BannerRoomFit : public ::testing::TestWithParam<RoomCase> {};

// Whatever the screen, the whole reference layout fits above the banner, and the room
// left at the bottom is exactly the banner.
TEST_P(BannerRoomFit, TheLayoutFitsAboveTheBanner) {
    const RoomCase& c = GetParam();
    const Vector2 ref{1080, 1920};
    const auto fit = BannerRoom::FitFor(c.w, c.h, c.banner, ref);
    const float scale =
        CanvasScaler::ScaleFor(float(c.w), float(c.h), {ref.x, fit.referenceHeight}, fit.match);
    const float canvasW = c.w / scale, canvasH = c.h / scale;
    EXPECT_GE(canvasW, ref.x - 0.5f);
    EXPECT_GE(canvasH - fit.bottom, ref.y - 0.5f);
    EXPECT_NEAR(fit.bottom * scale, c.banner, 0.5f);
    // The layout is never scaled down more than the screen above the banner needs.
    EXPECT_TRUE(canvasW <= ref.x + 0.5f || canvasH - fit.bottom <= ref.y + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, BannerRoomFit,
                         ::testing::Values(RoomCase{"DesktopNoBanner", 540, 960, 0},
                                           RoomCase{"DesktopBanner", 540, 960, 75},
                                           RoomCase{"TallPhoneBanner", 1080, 2340, 150},
                                           RoomCase{"TabletBanner", 1536, 2048, 213},
                                           RoomCase{"LandscapeBanner", 1280, 720, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BannerRoom, ABannerClaimingMostOfTheScreenGetsHalfAtMost) {
    const auto fit = BannerRoom::FitFor(540, 960, 900, {1080, 1920});
    const float scale = CanvasScaler::ScaleFor(540, 960, {1080, fit.referenceHeight}, fit.match);
    EXPECT_NEAR(fit.bottom * scale, 480, 0.5f);
}
