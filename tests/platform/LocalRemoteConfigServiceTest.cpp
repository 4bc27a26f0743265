/*
 * Runs the local remote config service against files, a loopback web server and its own cache, and
 * checks which values are active afterwards. A fetch does its work away from the caller and
 * reports back on the main thread, so the fixture's helpers drain the queue or run frames until
 * the completion arrives. The tests share one pattern: a failed fetch leaves the defaults or
 * earlier values in place, and the reason reaches the error log. Time comes from a clock the
 * fixture controls, which lets the fetch interval be tested without waiting.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/io/FileIo.h"
#include "engine/io/FileWriteQueue.h"
#include "platform/LocalRemoteConfigService.h"
#include "support/LoopbackHttpServer.h"

using namespace engine;

namespace {
class LocalRemoteConfig : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "fd-rc-XXXXXX").string();
        // mkdtemp replaces the X's in place and therefore needs a writable buffer. Each test gets
        // a folder, and so a cache, of its own.
        folder = mkdtemp(tmpl.data());
        Debug::SetQuiet(true);
        // The clock reads the field at each call, so a test moves time on by adding to now.
        WallClock::Set([this] { return now; });
    }
    void TearDown() override {
        // Queued cache writes must land before the folder is removed. The sink and the clock refer
        // to this fixture, so both are taken out before it is destroyed.
        FileWriteQueue::Shared().Flush();
        Debug::SetSink(nullptr);
        Engine::Shutdown();
        WallClock::Reset();
        Debug::SetQuiet(false);
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        std::filesystem::remove_all(folder);
    }
    // The file is closed when this returns, and the path that comes back can serve directly as a
    // fetch source.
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
        // Waits up to 4 s, well beyond the 1500 ms timeout set above, so a fetch that times out
        // still has room to answer.
        for (int i = 0; i < 400 && !done; ++i) {
            MainThread::Drain();
            if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(done);
        return service.Info();
    }

    // Error-level lines only: what a release build shows.
    void CaptureErrors() {
        Debug::SetSink([this](LogType type, const std::string& line) {
            // Lines may be logged from a thread other than the one that searches them, hence the
            // lock here and in ErrorLogged.
            std::lock_guard<std::mutex> lock(errorsMutex);
            if (type == LogType::Error) errors.push_back(line);
        });
    }
    bool ErrorLogged(const std::string& text) {
        std::lock_guard<std::mutex> lock(errorsMutex);
        for (auto& l : errors)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // Frames of `dt` until the fetch lands.
    int FramesUntilAnswered(LocalRemoteConfigService& service, double dt) {
        bool done = false;
        service.FetchAndActivateAsync([&] { done = true; });
        int frames = 0;
        // The loop never sleeps, so the result counts game frames and not real time. 200 means the
        // answer never came.
        while (!done && frames < 200) {
            Engine::Frame(dt);
            ++frames;
        }
        return frames;
    }

    std::string folder;
    int64_t now = 1800000000;
    std::mutex errorsMutex;
    std::vector<std::string> errors;
};

std::string Deep(int depth) {
    // The outer object adds a level: Deep(2) gives {"freeRotatePerMatch": 9, "x": [[]]}, which is
    // three levels deep.
    return R"({"freeRotatePerMatch": 9, "x": )" + std::string(depth, '[') +
           std::string(depth, ']') + "}";
}
}  // namespace

TEST_F(LocalRemoteConfig, AFileSourceActivatesItsValuesOverTheDefaults) {
    LocalRemoteConfigService service(Settings(Write("rc.json", R"({"freeRotatePerMatch": 9})")));
    service.SetDefaultsAsync({{"freeRotatePerMatch", 5}, {"isGameTuneOn", false}});
    // The default answers until a fetch succeeds; afterwards the same key answers 9.
    EXPECT_EQ(service.GetValue("freeRotatePerMatch").LongValue(), 5);
    ConfigInfo info = Fetch(service);
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(info.fetchTime, now);
    EXPECT_EQ(service.GetValue("freeRotatePerMatch").LongValue(), 9);
    EXPECT_EQ(service.GetValue("freeRotatePerMatch").source(), ConfigValue::Source::Remote);
    // A key that the document leaves out keeps its default, and one that neither side knows is
    // reported as Static.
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
        // The offline row points at a good document, so the lack of a network alone must make it
        // fail, even though the source is a file.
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
        // The block stands for a first run of the game. What passes to the second service is the
        // cache file in the data folder.
        LocalRemoteConfigService first(Settings(source));
        EXPECT_EQ(Fetch(first).lastFetchStatus, LastFetchStatus::Success);
    }
    // The cache is written through the queue, so it must be on disk before the second service
    // looks for it.
    FileWriteQueue::Shared().Flush();
    // The source now says 99, so a 60 read below can only come from the cache.
    Write("rc.json", R"({"timeShowRating": 99})");
    // The cached fetch was made at 1800000000. At 100 s later the 3600 s interval is still
    // running, so the fetch is refused until 1800003600.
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

    // The clock is now at 1800003700, which is 100 s beyond the end of the interval.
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
    // An object is given back as compact JSON text, without the spaces that the server's body had.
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
    // The slow row stalls 1500 ms against the 300 ms timeout set below, and the large row caps a
    // 25 byte body at 8.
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
        // The default is 20 and the server offers 33, so this also shows that nothing from a
        // refused answer was activated.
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

TEST_F(LocalRemoteConfig, DocumentsNestedTooDeeplyAreRefusedFromAFileAServerOrTheCache) {
    CaptureErrors();
    LoopbackHttpServer server;
    server.body = Deep(50000);  // 100 KB, well under the size cap
    // The same document comes once from disk and once from the server, since the depth limit must
    // hold on both ways in.
    for (const std::string& source : {Write("deep.json", Deep(50000)), server.Url()}) {
        LocalRemoteConfigService service(Settings(source));
        service.SetDefaultsAsync({{"freeRotatePerMatch", 5}});
        ConfigInfo info = Fetch(service);
        EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure) << source;
        EXPECT_EQ(service.GetValue("freeRotatePerMatch").LongValue(), 5) << source;
    }
    EXPECT_TRUE(ErrorLogged("nested deeper than 64"));

    // One level inside the limit still lands: the document object is the first level.
    LocalRemoteConfigService within(Settings(Write("ok.json", Deep(63))));
    EXPECT_EQ(Fetch(within).lastFetchStatus, LastFetchStatus::Success);
    // The fetch that just succeeded queues a cache write. It must land before the cache is
    // overwritten below, or it could replace the deep document.
    FileWriteQueue::Shared().Flush();

    Write(LocalRemoteConfigService::kCacheFile,
          R"({"fetchTime": 1, "values": )" + Deep(50000) + "}");
    // With no source, the cache is the one place a fetched value could come from. Reading the
    // default 5 shows that the cached document was refused.
    LocalRemoteConfigService cached(Settings(""));
    cached.SetDefaultsAsync({{"freeRotatePerMatch", 5}});
    EXPECT_EQ(cached.GetValue("freeRotatePerMatch").LongValue(), 5);
    EXPECT_TRUE(ErrorLogged("remote config cache"));
}

TEST_F(LocalRemoteConfig, AFileSourceIsReadOnlyUpToItsCap) {
    const std::string fifo = folder + "/pipe";
    // Opening a pipe for reading normally blocks until someone writes to it. The fetch must
    // instead come back with no data, which then fails as not being JSON.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder + "/dir");
    struct Case {
        const char* what;
        std::string source;
        bool ok;
        const char* reason;
    };
    // The two braces plus 1022 spaces make exactly 1024 bytes, and one more space is too many.
    // /dev/zero never ends, so the read has to stop at the cap by itself instead of looking for
    // the end first.
    const Case cases[] = {
        {"endless device", "/dev/zero", false, "larger than 1024 bytes"},
        {"one byte over", Write("big.json", "{}" + std::string(1023, ' ')), false, "larger than"},
        {"exactly the cap", Write("cap.json", "{}" + std::string(1022, ' ')), true, ""},
        {"a pipe nobody writes", fifo, false, "not JSON"},
        {"a folder", folder + "/dir", false, "Is a directory"},
    };
    CaptureErrors();
    for (const Case& c : cases) {
        auto s = Settings(c.source);
        s.maxDocumentBytes = 1024;
        LocalRemoteConfigService service(s);
        ConfigInfo info = Fetch(service);
        EXPECT_EQ(info.lastFetchStatus == LastFetchStatus::Success, c.ok) << c.what;
        if (!c.ok) {
            EXPECT_TRUE(ErrorLogged(c.reason)) << c.what;
        }
    }
}

TEST_F(LocalRemoteConfig, QuittingDuringADrippingTransferDoesNotWaitForItsTimeout) {
    LoopbackHttpServer server;
    server.body = "{" + std::string(20000, ' ') + "}";
    server.dripMs = 50;
    auto s = Settings(server.Url());
    // At one piece every 50 ms the body would take minutes and the timeout is 60 s, so ending
    // within 5 s is possible only if destroying the service cancels the transfer.
    s.timeoutMs = 60000;
    bool answered = false;
    auto service = std::make_unique<LocalRemoteConfigService>(s);
    service->FetchAndActivateAsync([&] { answered = true; });
    while (server.bytesSent() < 3) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto quit = std::chrono::steady_clock::now();
    // Destroys the service while its worker is in the middle of the transfer.
    service.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - quit, std::chrono::seconds(5));
    // Runs whatever was left queued: a completion posted during the shutdown would set answered
    // here.
    MainThread::Drain();
    EXPECT_FALSE(answered);  // nobody is left to answer
}

TEST_F(LocalRemoteConfig, TheReasonOfAFailedFetchReachesTheErrorLog) {
    CaptureErrors();
    LoopbackHttpServer missing, slow;
    missing.status = 404;
    slow.stallMs = 2000;
    for (LoopbackHttpServer* server : {&missing, &slow}) {
        auto s = Settings(server->Url());
        s.timeoutMs = 300;
        LocalRemoteConfigService service(s);
        Fetch(service);
    }
    // The logged line names the source as well as the reason, so the whole text is matched.
    EXPECT_TRUE(ErrorLogged("remote config fetch failed: " + missing.Url() + ": HTTP status 404"));
    EXPECT_TRUE(ErrorLogged("timed out after 300 ms"));
    LocalRemoteConfigService gone(Settings(folder + "/nope.json"));
    Fetch(gone);
    // For a file that cannot be opened, the log carries the system's own error text.
    EXPECT_TRUE(ErrorLogged("No such file or directory"));
}

TEST_F(LocalRemoteConfig, OnTheFixedStepClockTheAnswerLandsAtTheSameFrameHoweverLongTheFetch) {
    LoopbackHttpServer quick, slow;
    quick.body = slow.body = R"({"freeRotatePerMatch": 9})";
    // The slow server takes 400 ms of real time, while the frames are run without pausing. Equal
    // counts therefore need the frame on which the answer is due to wait for a fetch still under
    // way.
    slow.stallMs = 400;
    std::vector<int> frames;
    for (const std::string& source :
         {Write("rc.json", R"({"freeRotatePerMatch": 9})"), quick.Url(), slow.Url()}) {
        Time::Reset();  // each run starts its clock at 0, as the game does
        auto s = Settings(source);
        // Holds the answer back until this much game time has passed, however early the fetch
        // ends.
        s.answerAfterSeconds = 0.5;
        LocalRemoteConfigService service(s);
        frames.push_back(FramesUntilAnswered(service, 0.05));
        EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Success) << source;
        EXPECT_EQ(service.GetValue("freeRotatePerMatch").LongValue(), 9) << source;
        // The cache write is flushed before the file is removed; a write landing later would give
        // the next source a cached document to start from.
        FileWriteQueue::Shared().Flush();
        FileIo::Remove(folder + "/" + LocalRemoteConfigService::kCacheFile);
    }
    EXPECT_EQ(frames, (std::vector<int>{frames[0], frames[0], frames[0]}));
    // 0.5 s divided by 0.05 s is 10 frames; the eleventh allows for rounding in the summed frame
    // times.
    EXPECT_GE(frames[0], 10);  // half a second of 0.05 s frames, not when the worker ended
    EXPECT_LE(frames[0], 11);
}
