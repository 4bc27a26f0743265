/*
 * Drives the local ad network on a clock that the tests advance by hand, and checks its settings,
 * its notice thread and the life of its three kinds of ad. A load is answered during a later Step,
 * from the network's own thread, and Heard collects those notices under a lock. A recording
 * presenter takes the place of the screen, so a test acts as the player by calling the callbacks
 * it was given. Most tests therefore run as load, step, show, close, step, and then compare the
 * whole list of notices.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "platform/AdNoticeThread.h"
#include "platform/AdPresenter.h"
#include "platform/LocalAdNetwork.h"

using namespace engine;

namespace {

// What the notices of one object said, and from which thread, as they came.
struct Heard {
    // Notices are added on the network's thread and taken on the test's thread, so both go through
    // this lock.
    std::mutex mutex;
    std::vector<std::string> notices;
    // Drops to false at the first notice heard on the main thread and stays there.
    bool allOffMain = true;

    // The callbacks keep a pointer to this object, so it must outlive the ad they are given to.
    // The tests declare it before the ad for that reason.
    AdNotices Notices() {
        AdNotices n;
        n.loaded = [this] { Add("loaded"); };
        n.failedToLoad = [this](const std::string& m) { Add("failed: " + m); };
        n.opening = [this] { Add("opening"); };
        n.closed = [this] { Add("closed"); };
        n.earnedReward = [this] { Add("reward"); };
        return n;
    }
    void Add(const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex);
        notices.push_back(what);
        if (MainThread::IsMainThread()) allOffMain = false;
    }
    std::vector<std::string> Take() {
        std::lock_guard<std::mutex> lock(mutex);
        // Leaves an empty list behind, so each call returns only what came since the last one.
        return std::exchange(notices, {});
    }
};

// Shows nothing: it keeps the callbacks for the test to call when the player would close the card
// or finish the video, and counts the banner calls.
struct RecordingPresenter : AdPresenter {
    std::function<void()> closeCard, earnVideo, closeVideo;
    int banners = 0;
    int hidden = 0;
    void ShowInterstitial(int, float, std::function<void()> closed) override { closeCard = closed; }
    void ShowRewarded(int, float, std::function<void()> earned,
                      std::function<void()> closed) override {
        earnVideo = earned;
        closeVideo = closed;
    }
    void ShowBanner(int) override { ++banners; }
    void HideBanner() override { ++hidden; }
};

LocalAdNetworkSettings Settings(double fill, double latency = 1) {
    LocalAdNetworkSettings s;
    s.fill = fill;
    s.latency = latency;
    // Keeps a shown ad from pausing the game; the test about pausing turns it back on.
    s.leaveApp = false;
    return s;
}

}  // namespace

struct SettingsCase {
    const char* list;
    const char* error;  // "" when taken
};
// GoogleTest finds this overload by the type of the argument and uses it to name the case by its
// list. Without it, a failure would print the raw bytes of the struct.
void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << '"' << c.list << '"';
}

class AdSettingsList : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(AdSettingsList, TakesGoodPairsAndNamesTheFirstBadOne) {
    LocalAdNetworkSettings s;
    // An empty result means the whole list was taken; otherwise it is the message for the first
    // bad entry.
    EXPECT_EQ(s.ApplyList(GetParam().list), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, AdSettingsList,
    ::testing::Values(
        SettingsCase{"fill=1,latency=0.2,video=6,close=3,refresh=0,seed=7,leaveApp=0", ""},
        SettingsCase{"error=Nothing to show", ""}, SettingsCase{"", ""},
        SettingsCase{"fill=1.5", "fill wants a number from 0 to 1"},
        SettingsCase{"fill", "'fill' wants KEY=VALUE"}, SettingsCase{"=3", "'=3' wants KEY=VALUE"},
        SettingsCase{"colour=3",
                     "colour is not a setting (fill, latency, init, video, close, refresh, "
                     "error, offlineError, seed, leaveApp)"},
        SettingsCase{"latency=soon", "latency wants a number"},
        SettingsCase{"error=", "error wants a text"},
        SettingsCase{"seed=-1", "seed wants a whole number from 0 to 4294967295"},
        SettingsCase{"refresh=2", "refresh wants 0 (never) or at least 5 seconds"},
        SettingsCase{"leaveApp=yes", "leaveApp wants 0 or 1"}));

TEST(LocalAdNetworkSettings, TheFileThenTheCommandLineWithBadEntriesNamedAndSkipped) {
    auto dir = std::filesystem::temp_directory_path() / "fd_ad_settings";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load reads it.
    std::ofstream(dir / LocalAdNetworkSettings::kFile)
        << R"({"fill": 0.25, "video": 8, "latency": "x", "error": "Come back later"})";
    std::vector<std::string> logs;
    Debug::SetSink([&](LogType, const std::string& m) { logs.push_back(m); });
    CommandLine::Clear();
    CommandLine::Set("ads", "video=4,close=2");
    const auto s = LocalAdNetworkSettings::Load(dir.string());
    CommandLine::Clear();
    Debug::SetSink(nullptr);
    std::filesystem::remove_all(dir);
    // fill comes from the file alone. video is 8 in the file and 4 on the command line, and the
    // command line wins. The bad latency leaves the default in place and accounts for the single
    // log line.
    EXPECT_DOUBLE_EQ(s.fill, 0.25);
    EXPECT_DOUBLE_EQ(s.video, 4);
    EXPECT_DOUBLE_EQ(s.close, 2);
    EXPECT_DOUBLE_EQ(s.latency, LocalAdNetworkSettings().latency);
    EXPECT_EQ(s.error, "Come back later");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("latency wants a number"), std::string::npos);
}

TEST(LocalAdNetworkSettings, AnOversizedFileIsIgnoredWhole) {
    auto dir = std::filesystem::temp_directory_path() / "fd_ad_settings_big";
    std::filesystem::create_directories(dir);
    // The padding adds 71680 bytes to an otherwise valid document. Had the file been read, fill
    // would be 0.25 and not the default.
    std::ofstream(dir / LocalAdNetworkSettings::kFile)
        << R"({"fill": 0.25, "pad": ")" << std::string(70 * 1024, 'x') << R"("})";
    Debug::SetQuiet(true);
    const auto s = LocalAdNetworkSettings::Load(dir.string());
    Debug::SetQuiet(false);
    std::filesystem::remove_all(dir);
    EXPECT_DOUBLE_EQ(s.fill, LocalAdNetworkSettings().fill);
}

TEST(AdNoticeThread, RunsTasksOffTheMainThreadInTimeOrderOnceTheClockReachesThem) {
    AdNoticeThread thread;
    std::vector<int> ran;  // written by the thread, read after Advance returns
    std::atomic<bool> offMain{true};
    auto task = [&](int id) {
        // id is copied because the returned task outlives this call; the other captures refer to
        // locals of the test, which live until its end.
        return [&, id] {
            if (MainThread::IsMainThread()) offMain = false;
            ran.push_back(id);
        };
    };
    thread.At(2.0, task(2));
    thread.At(1.0, task(1));
    thread.At(1.0, task(11));  // same moment: in the order queued
    // This task queues another for the moment the clock has just reached. The inner one must still
    // run within the same Advance(3.0), not wait for the next.
    thread.At(3.0, [&] { thread.At(3.0, task(3)); });
    thread.Advance(0.5, true);
    EXPECT_TRUE(ran.empty());
    thread.Advance(2.0, true);
    EXPECT_EQ(ran, (std::vector<int>{1, 11, 2}));
    thread.Advance(1.0, true);  // the clock never goes back
    EXPECT_DOUBLE_EQ(thread.Now(), 2.0);
    thread.Advance(3.0, true);
    EXPECT_EQ(ran, (std::vector<int>{1, 11, 2, 3}));
    EXPECT_TRUE(offMain);
}

class LocalAdNetworkTest : public ::testing::Test {
  protected:
    // The presenter and the engine are shared by the whole process, so they are put back after
    // each test. The network and ads of the test body are already destroyed by then.
    void TearDown() override {
        AdPresenter::Install(nullptr);
        Engine::Shutdown();
    }
};

TEST_F(LocalAdNetworkTest, LoadsAnswerAfterTheLatencyFromTheNetworksThread) {
    LocalAdNetwork net(Settings(1, 1.5));
    Heard heard;
    auto ad = net.CreateInterstitial("unit");
    ad->SetNotices(heard.Notices());
    ad->Load({});
    // With a latency of 1.5 s, the first step stops at 1.4 s with no answer, and the next reaches
    // 1.6 s and brings it.
    net.Step(1.4, true);
    EXPECT_TRUE(heard.Take().empty());
    EXPECT_FALSE(ad->IsLoaded());
    net.Step(0.2, true);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_TRUE(heard.allOffMain);
}

TEST_F(LocalAdNetworkTest, NoFillAndNoNetworkFailWithTheirMessages) {
    LocalAdNetworkSettings s = Settings(0);
    s.error = "Nothing today";
    LocalAdNetwork net(s);
    Heard heard;
    auto ad = net.CreateRewarded("unit");
    ad->SetNotices(heard.Notices());
    ad->Load({});
    net.Step(1, true);
    ad->Load({});
    // fill is 0 in both rounds, yet this one reports offlineError: having no connection takes
    // precedence over having no ad to give.
    net.Step(1, false);  // offline
    EXPECT_EQ(heard.Take(),
              (std::vector<std::string>{"failed: Nothing today", "failed: " + s.offlineError}));
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(LocalAdNetworkTest, TheSameSeedGivesTheSameFills) {
    auto run = [](uint32_t seed) {
        LocalAdNetworkSettings s = Settings(0.5, 0);
        s.seed = seed;
        LocalAdNetwork net(s);
        Heard heard;
        auto ad = net.CreateInterstitial("unit");
        ad->SetNotices(heard.Notices());
        std::string outcomes;
        for (int i = 0; i < 24; ++i) {
            ad->Load({});
            net.Step(0.1, true);
            // With no latency, each step answers the load just made. at(0) throws if no notice
            // came, so a lost answer fails the test instead of shifting the string.
            outcomes += heard.Take().at(0) == "loaded" ? 'y' : 'n';
        }
        return outcomes;
    };
    const std::string a = run(4);
    EXPECT_EQ(a, run(4));
    // Both outcomes must occur in the 24 loads; a network that always filled, or never did, would
    // pass the comparison above.
    EXPECT_NE(a.find('y'), std::string::npos);
    EXPECT_NE(a.find('n'), std::string::npos);
}

TEST_F(LocalAdNetworkTest, AShownAdOpensAndClosesWhenThePlayerClosesIt) {
    auto presenter = std::make_shared<RecordingPresenter>();
    AdPresenter::Install(presenter);
    LocalAdNetwork net(Settings(1, 0));
    Heard heard;
    auto ad = net.CreateInterstitial("unit");
    ad->SetNotices(heard.Notices());
    ad->Load({});
    net.Step(0.1, true);
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());  // one show per load
    ad->Show();                    // nothing to show again
    // The opening notice goes out during this step. The second Show must add none, which the full
    // list below confirms.
    net.Step(0.1, true);
    ASSERT_TRUE(presenter->closeCard);
    EXPECT_EQ(net.DumpState()["showing"], "interstitial");
    presenter->closeCard();
    presenter->closeCard();  // a second close is no second notice
    net.Step(0.1, true);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_TRUE(net.DumpState()["showing"].is_null());
}

TEST_F(LocalAdNetworkTest, AVideoPaysOnlyWhenPlayedToItsEnd) {
    auto presenter = std::make_shared<RecordingPresenter>();
    AdPresenter::Install(presenter);
    LocalAdNetwork net(Settings(1, 0));
    Heard heard;
    auto ad = net.CreateRewarded("unit");
    ad->SetNotices(heard.Notices());
    // The first round closes the video early and the second earns before closing, so the reward
    // may appear once, and ahead of the last closed notice.
    for (bool toTheEnd : {false, true}) {
        ad->Load({});
        net.Step(0.1, true);
        ad->Show();
        if (toTheEnd) presenter->earnVideo();
        presenter->closeVideo();
        net.Step(0.1, true);
    }
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"loaded", "opening", "closed", "loaded",
                                                      "opening", "reward", "closed"}));
}

TEST_F(LocalAdNetworkTest, AFullScreenAdTakesThePlayerOutOfTheGameWhileItShows) {
    auto presenter = std::make_shared<RecordingPresenter>();
    AdPresenter::Install(presenter);
    LocalAdNetworkSettings s = Settings(1, 0);
    s.leaveApp = true;
    LocalAdNetwork net(s);
    auto ad = net.CreateInterstitial("unit");
    ad->Load({});
    net.Step(0.1, true);
    ad->Show();
    // The pause is already in force when Show returns, with no step in between, and closing the
    // card lifts it just as directly.
    EXPECT_TRUE(Application::isPaused());
    presenter->closeCard();
    EXPECT_FALSE(Application::isPaused());
    // Shown while the game is already away, it does not bring the game back.
    ad->Load({});
    net.Step(0.1, true);
    // This pause does not come from the ad, so closing the card must leave it alone. The test
    // lifts it itself at the end.
    Engine::SetApplicationPause(true);
    ad->Show();
    presenter->closeCard();
    EXPECT_TRUE(Application::isPaused());
    Engine::SetApplicationPause(false);
}

TEST_F(LocalAdNetworkTest, TheBannerShowsItselfAndEachRefreshIsALoad) {
    auto presenter = std::make_shared<RecordingPresenter>();
    AdPresenter::Install(presenter);
    LocalAdNetworkSettings s = Settings(1, 1);
    s.refresh = 30;
    LocalAdNetwork net(s);
    Heard heard;
    auto banner = net.CreateBanner("unit", BannerSize::AdaptiveFullWidth, BannerPosition::Bottom);
    banner->SetNotices(heard.Notices());
    banner->Load({});
    // The first load is answered after the 1 s latency and the refreshes follow 30 s apart, so
    // about seconds 1, 31 and 61. That makes three notices within 62 steps.
    for (int i = 0; i < 62; ++i) {
        net.Step(1, true);
        MainThread::Drain();  // the network puts its banner up on the main thread
    }
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"loaded", "loaded", "loaded"}));
    EXPECT_EQ(presenter->banners, 3);
    banner->Destroy();
    EXPECT_EQ(presenter->hidden, 1);
    // 40 s is longer than one refresh of 30 s, so a refresh still pending after Destroy would show
    // up here.
    for (int i = 0; i < 40; ++i) net.Step(1, true);
    EXPECT_TRUE(heard.Take().empty());  // no notice after Destroy
}
