#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "content/MatchScene.h"
#include "engine/core/Debug.h"
#include "engine/ui/UIDump.h"
#include "support/CoreTestSupport.h"
#include "support/SeededProfile.h"

using namespace engine;

using coretest::TempDataDir;

namespace {

struct Size {
    int w, h;
};
std::ostream& operator<<(std::ostream& os, Size s) {
    return os << s.w << "x" << s.h;
}

// The real match scene, seeded, in a window of a chosen size.
class MatchFitting : public ::testing::Test {
  protected:
    static constexpr int kSettle = 120;  // frames: tables loaded, the first set in place

    void SetUp() override {
        Engine::Shutdown();
        Debug::SetQuiet(true);
        Input::Reset();
        Screen::ResetSafeArea();
    }
    void TearDown() override {
        Engine::Shutdown();
        SceneManager::ClearRegistry();
        Input::Reset();
        Screen::ResetSafeArea();
        Screen::SetSize(1080, 1920);
        Screen::dpi = 160;
        Debug::SetQuiet(false);
    }
    void Start(Size s, const std::string& run) {
        Engine::Shutdown();
        SceneManager::ClearRegistry();
        Screen::SetSize(s.w, s.h);
        Random::InitState(7);
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const std::string dir = TempDataDir("fit_" + test + "_" + run);
        testsupport::SeedPastTutorial(dir);
        Application::SetPersistentDataPath(dir);
        MatchScene::Register();
        SceneManager::LoadScene(MatchScene::kBuildIndex);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Frame(1 / 60.0);
    }
    // Every object on screen with its rectangle in canvas units, in dump order.
    static nlohmann::json Layout() {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& o : UIDump::Build()) out.push_back({o["path"], o["rect"]});
        return out;
    }
    static nlohmann::json RectOf(const std::string& pathEnd) {
        for (const auto& o : UIDump::Build()) {
            const std::string p = o["path"];
            if (p.size() >= pathEnd.size() &&
                p.compare(p.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
                return o["rect"];
        }
        ADD_FAILURE() << "nothing on screen ends in " << pathEnd;
        return {{"x", 0}, {"y", 0}, {"width", 0}, {"height", 0}};
    }
    static float Bottom(const nlohmann::json& r) {
        return r["y"].get<float>() + r["height"].get<float>();
    }
};

TEST_F(MatchFitting, AResizedMatchLaysOutExactlyAsOneStartedAtThatSize) {
    const std::pair<Size, Size> cases[] = {
        {{540, 960}, {900, 700}},    // a phone-shaped window dragged wide and short
        {{900, 700}, {540, 960}},    // and back
        {{540, 960}, {1080, 2340}},  // a tall phone: the width fits
        {{1280, 720}, {720, 1600}},
    };
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(testing::Message() << from << " -> " << to);
        Start(from, "resized");
        Frames(kSettle);
        Screen::SetSize(to.w, to.h);
        Frames(30);
        const nlohmann::json resized = Layout();
        const float trayTop = RectOf("/Match/Tray")["y"];
        EXPECT_GE(trayTop, Bottom(RectOf("/Match/Board"))) << "the tray covers the board";

        Start(to, "fresh");
        Frames(kSettle + 30);
        const nlohmann::json fresh = Layout();
        ASSERT_EQ(resized.size(), fresh.size());
        for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(resized[i], fresh[i]) << "object " << i;
    }
}

TEST_F(MatchFitting, TopBarAndTrayStayInsideTheSafeAreaOfANotchedPhone) {
    // 1080 x 2340 with a 90-pixel notch above and a 60-pixel home bar below (y up).
    Screen::SetSafeArea({0, 60, 1080, 2190});
    Start({1080, 2340}, "notch");
    Frames(kSettle);
    // One canvas unit a pixel: the width fits.
    EXPECT_NEAR(RectOf("/Match/TopBar")["y"].get<float>(), 90 + 24, 0.01);
    EXPECT_NEAR(Bottom(RectOf("/Match/Tray")), 2340 - 60 - 24, 0.01);
    // The background still covers the whole screen.
    EXPECT_NEAR(RectOf("Canvas/Background")["height"].get<float>(), 2340, 0.01);

    // The phone turns the notch away: the panel follows on the next frame.
    Screen::SetSafeArea({0, 0, 1080, 2340});
    Frames(1);
    EXPECT_NEAR(RectOf("/Match/TopBar")["y"].get<float>(), 24, 0.01);
}

TEST_F(MatchFitting, ADenseScreenNeedsALongerDragOnceAndAResizeDoesNotRaiseItAgain) {
    struct Case {
        float dpi;
        int threshold;
    } cases[] = {{480, 20}, {240, 10}, {120, 10}, {0, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        Screen::dpi = c.dpi;
        Start({1080, 1920}, "dpi");
        Frames(2);
        ASSERT_NE(EventSystem::current(), nullptr);
        EXPECT_EQ(EventSystem::current()->pixelDragThreshold, c.threshold);
        Screen::SetSize(1200, 1920);
        Frames(2);
        EXPECT_EQ(EventSystem::current()->pixelDragThreshold, c.threshold);
    }
}

}  // namespace
