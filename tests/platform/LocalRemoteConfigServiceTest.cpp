#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "LoopbackHttpServer.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/io/FileWriteQueue.h"
#include "platform/LocalRemoteConfigService.h"

namespace {
class LocalRemoteConfig : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "fd-rc-XXXXXX").string();
        folder = mkdtemp(tmpl.data());
        Debug::SetQuiet(true);
        WallClock::Set([this] { return now; });
    }
    void TearDown() override {
        FileWriteQueue::Shared().Flush();
        Engine::Shutdown();
        WallClock::Reset();
        Debug::SetQuiet(false);
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        std::filesystem::remove_all(folder);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::string p = folder + "/" + name;
        std::ofstream(p) << text;
        return p;
    }
    LocalRemoteConfigService::Settings Settings(const std::string& source) {
        LocalRemoteConfigService::Settings s;
        s.source = source;
        s.dataFolder = folder;
        s.timeoutMs = 1500;
        return s;
    }
    // Fetches and waits (bounded) for the completion on the main thread.
    ConfigInfo Fetch(LocalRemoteConfigService& service) {
        bool done = false;
        service.FetchAndActivateAsync([&] { done = true; });
        for (int i = 0; i < 400 && !done; ++i) {
            MainThread::Drain();
            if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(done);
        return service.Info();
    }

    std::string folder;
    int64_t now = 1800000000;
};
}  // namespace

TEST_F(LocalRemoteConfig, AFileSourceActivatesItsValuesOverTheDefaults) {
    LocalRemoteConfigService service(Settings(Write("rc.json", R"({"freeRotatePerMatch": 9})")));
    service.SetDefaultsAsync({{"freeRotatePerMatch", 5}, {"isGameTuneOn", false}});
    EXPECT_EQ(service.GetValue("freeRotatePerMatch").LongValue(), 5);
    ConfigInfo info = Fetch(service);
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(info.fetchTime, now);
    EXPECT_EQ(service.GetValue("freeRotatePerMatch").LongValue(), 9);
    EXPECT_EQ(service.GetValue("freeRotatePerMatch").source(), ConfigValue::Source::Remote);
    EXPECT_EQ(service.GetValue("isGameTuneOn").source(), ConfigValue::Source::Default);
    EXPECT_EQ(service.GetValue("unknown").source(), ConfigValue::Source::Static);
}

TEST_F(LocalRemoteConfig, FailuresLeaveTheActiveValuesAlone) {
    struct Case {
        const char* what;
        std::string source;
        bool offline;
    };
    const Case cases[] = {
        {"no source", "", false},
        {"missing file", folder + "/nope.json", false},
        {"not JSON", Write("bad.json", "{freeRotatePerMatch: 9"), false},
        {"not an object", Write("arr.json", "[1,2,3]"), false},
        {"offline", Write("ok.json", R"({"freeRotatePerMatch": 9})"), true},
    };
    for (const Case& c : cases) {
        Application::SetInternetReachability(
            c.offline ? NetworkReachability::NotReachable
                      : NetworkReachability::ReachableViaLocalAreaNetwork);
        LocalRemoteConfigService service(Settings(c.source));
        service.SetDefaultsAsync({{"freeRotatePerMatch", 5}});
        ConfigInfo info = Fetch(service);
        EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure) << c.what;
        EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Error) << c.what;
        EXPECT_EQ(service.GetValue("freeRotatePerMatch").LongValue(), 5) << c.what;
    }
}

TEST_F(LocalRemoteConfig, TheLastGoodFetchIsKeptAndAFetchInsideTheIntervalIsThrottled) {
    std::string source = Write("rc.json", R"({"timeShowRating": 60})");
    {
        LocalRemoteConfigService first(Settings(source));
        EXPECT_EQ(Fetch(first).lastFetchStatus, LastFetchStatus::Success);
    }
    FileWriteQueue::Shared().Flush();
    Write("rc.json", R"({"timeShowRating": 99})");
    now += 100;
    auto s = Settings(source);
    s.minimumFetchIntervalSeconds = 3600;
    LocalRemoteConfigService second(s);
    // Active from the start of the run: the cached document.
    EXPECT_EQ(second.GetValue("timeShowRating").LongValue(), 60);
    ConfigInfo info = Fetch(second);
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(info.throttledEndTime, 1800000000 + 3600);
    EXPECT_EQ(second.GetValue("timeShowRating").LongValue(), 60);

    now += 3600;  // past the interval: a real fetch again
    EXPECT_EQ(Fetch(second).lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(second.GetValue("timeShowRating").LongValue(), 99);
}

TEST_F(LocalRemoteConfig, AnHttpSourceIsFetchedOnAWorkerThread) {
    LoopbackHttpServer server;
    server.body =
        R"({"minMoveShowBanner": 33, "listVersion": {"listVersions": [{"version": 34}]}})";
    LocalRemoteConfigService service(Settings(server.Url()));
    ConfigInfo info = Fetch(service);
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(service.GetValue("minMoveShowBanner").LongValue(), 33);
    EXPECT_EQ(service.GetValue("listVersion").StringValue(),
              R"({"listVersions":[{"version":34}]})");
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(LocalRemoteConfig, HttpErrorsTimeoutsAndOversizedAnswersAreFailures) {
    struct Case {
        const char* what;
        int status;
        int stallMs;
        size_t maxBytes;
    };
    const Case cases[] = {
        {"not found", 404, 0, 1 << 20},
        {"server error", 500, 0, 1 << 20},
        {"too slow", 200, 1500, 1 << 20},
        {"too large", 200, 0, 8},
    };
    for (const Case& c : cases) {
        LoopbackHttpServer server;
        server.status = c.status;
        server.stallMs = c.stallMs;
        server.body = R"({"minMoveShowBanner": 33})";
        auto s = Settings(server.Url());
        s.timeoutMs = 300;
        s.maxDocumentBytes = c.maxBytes;
        LocalRemoteConfigService service(s);
        service.SetDefaultsAsync({{"minMoveShowBanner", 20}});
        ConfigInfo info = Fetch(service);
        EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure) << c.what;
        EXPECT_EQ(service.GetValue("minMoveShowBanner").LongValue(), 20) << c.what;
    }
}

TEST_F(LocalRemoteConfig, OnlyWebAddressesAreFetchedOverTheNetwork) {
    // A file:// address is not http(s), so it is read as a (missing) file path, never by curl.
    LocalRemoteConfigService service(Settings("file:///etc/hostname"));
    EXPECT_EQ(Fetch(service).lastFetchStatus, LastFetchStatus::Failure);
}

TEST_F(LocalRemoteConfig, ACompletionNeverRunsOffTheMainThread) {
    LocalRemoteConfigService service(Settings(Write("rc.json", "{}")));
    bool onMain = false;
    bool done = false;
    service.FetchAndActivateAsync([&] {
        onMain = MainThread::IsMainThread();
        done = true;
    });
    EXPECT_FALSE(done);  // never inside the call
    for (int i = 0; i < 400 && !done; ++i) {
        MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(done);
    EXPECT_TRUE(onMain);
}
