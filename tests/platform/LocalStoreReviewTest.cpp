/*
 * Walks the local review store through its two steps, a request that yields a ReviewInfo and a
 * launch that spends it, both with scripted outcomes and with a card on screen. Answers arrive on
 * a later turn of the main thread, so the helpers Ask and Launch start a call, drain the queue and
 * return what came back. The installed card and the network reachability are shared state outside
 * the fixture, so each test starts and ends by setting them. The database tests also check which
 * stars leave a note and that the store does not keep the database open.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "platform/AnalyticsDatabaseReader.h"
#include "platform/LocalStoreReview.h"

using namespace engine;

namespace {

// A review card the test answers: the stars it is given, or none yet.
class CardDouble : public ReviewDialogPresenter {
  public:
    void Show(std::function<void(int)> answered) override {
        ++shown;
        pending = std::move(answered);
    }
    // The callback is moved out and the member cleared before the call, so a callback that shows
    // the card again can leave a new one in pending. A second Answer with nothing pending does
    // nothing.
    void Answer(int stars) {
        auto done = std::move(pending);
        pending = nullptr;
        if (done) done(stars);
    }
    int shown = 0;
    std::function<void(int)> pending;
};

class LocalStoreReviewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MainThread::BindToCurrentThread();
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        card = std::make_shared<CardDouble>();
        ReviewDialogPresenters::Install(card);
    }
    // The drain comes last, when the card is gone and the network is back, so work a test left
    // queued runs here and not in the next test.
    void TearDown() override {
        ReviewDialogPresenters::Install(nullptr);
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        MainThread::Drain();
    }
    struct Request {
        bool answered = false;
        std::optional<ReviewInfo> info;
        std::string error;
    };
    // The callback writes into a local by reference, so it has to run during the Drain below,
    // before this returns. A refused request shows as answered with no info and an error text.
    static Request Ask(StoreReviewService& s) {
        Request r;
        s.RequestReviewFlow([&r](std::optional<ReviewInfo> info, std::string error) {
            r.answered = true;
            r.info = std::move(info);
            r.error = std::move(error);
        });
        EXPECT_FALSE(r.answered) << "answers come on a later turn";
        MainThread::Drain();
        return r;
    }
    // `meanwhile` runs after the launch and before the drain, which is when a test can press the
    // card's stars. An empty result means that no answer came, which differs from an answer of
    // Error.
    static std::optional<ReviewResult> Launch(StoreReviewService& s, const ReviewInfo& info,
                                              const std::function<void()>& meanwhile = nullptr) {
        std::optional<ReviewResult> out;
        s.LaunchReviewFlow(info, [&out](ReviewResult r) { out = r; });
        if (meanwhile) meanwhile();
        MainThread::Drain();
        return out;
    }
    std::shared_ptr<CardDouble> card;
};

TEST_F(LocalStoreReviewTest, ScriptedModesAnswerWithoutACard) {
    struct Case {
        LocalStoreReview::Mode mode;
        bool requestOk;
        ReviewResult result;
    };
    const Case cases[] = {
        {LocalStoreReview::Mode::Success, true, ReviewResult::Success},
        {LocalStoreReview::Mode::Cancel, true, ReviewResult::Cancelled},
        {LocalStoreReview::Mode::Error, false, ReviewResult::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        LocalStoreReview store(c.mode);
        Request r = Ask(store);
        ASSERT_TRUE(r.answered);
        EXPECT_EQ(r.info.has_value(), c.requestOk);
        // Exactly one of the two comes back: info without an error text, or an error text without
        // info.
        EXPECT_EQ(r.error.empty(), c.requestOk);
        if (r.info) {
            EXPECT_EQ(Launch(store, *r.info), c.result);
        }
    }
    EXPECT_EQ(card->shown, 0);
}

TEST_F(LocalStoreReviewTest, OurCardKeepsTheStarsGiven) {
    auto dir = std::filesystem::temp_directory_path() / "fd-review-test";
    // A database left by an aborted run would add its own notes and break the count of one below.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "analytics.db").string();
    {
        // The owning pointer ends with this block, so the database is closed before the reader
        // opens the same file.
        auto db = std::make_shared<AnalyticsDatabase>(path);
        LocalStoreReview store(LocalStoreReview::Mode::Dialog, db);
        Request r = Ask(store);
        ASSERT_TRUE(r.info);
        EXPECT_EQ(Launch(store, *r.info, [&] { card->Answer(4); }), ReviewResult::Success);
        // A launch spends its request, so the second card needs a new one. Zero stars count as a
        // cancel and leave no note, which is why two cards end in a single note.
        r = Ask(store);
        EXPECT_EQ(Launch(store, *r.info, [&] { card->Answer(0); }), ReviewResult::Cancelled);
        EXPECT_EQ(card->shown, 2);
    }
    auto reader = AnalyticsDatabaseReader::Open(path);
    ASSERT_TRUE(reader);
    auto notes = reader->ServiceNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].service, "store-review");
    EXPECT_EQ(notes[0].detail, "4 stars");
    std::filesystem::remove_all(dir);
}

TEST_F(LocalStoreReviewTest, RefusedWithoutNetworkAViewOrAGrantedRequest) {
    LocalStoreReview store;
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Request r = Ask(store);
    EXPECT_FALSE(r.info);
    EXPECT_FALSE(r.error.empty());
    // The network is back before the launches below, so their errors come from the info or the
    // absent card and not from reachability.
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);

    // A card only for the request the store granted, and only once.
    EXPECT_EQ(Launch(store, ReviewInfo{"made-up"}), ReviewResult::Error);
    r = Ask(store);
    ASSERT_TRUE(r.info);
    // Even a granted request fails when there is no presenter to show a card. The fixture still
    // holds its own pointer, so the count can be read at the end.
    ReviewDialogPresenters::Install(nullptr);
    EXPECT_EQ(Launch(store, *r.info), ReviewResult::Error);
    EXPECT_EQ(Launch(store, *r.info), ReviewResult::Error);
    EXPECT_EQ(card->shown, 0);
}

TEST_F(LocalStoreReviewTest, LeavesTheDatabaseToTheAnalyticsStack) {
    auto dir = std::filesystem::temp_directory_path() / "fd-review-close";
    std::filesystem::create_directories(dir);
    auto db = std::make_shared<AnalyticsDatabase>((dir / "analytics.db").string());
    // A weak pointer watches without owning. If the store held a shared pointer of its own, the
    // reset below would not expire it.
    std::weak_ptr<AnalyticsDatabase> watch = db;
    LocalStoreReview store(LocalStoreReview::Mode::Success, db);
    db.reset();  // the stack is uninstalled at shutdown: the database must close then
    EXPECT_TRUE(watch.expired());
    Request r = Ask(store);
    ASSERT_TRUE(r.info);
    EXPECT_EQ(Launch(store, *r.info), ReviewResult::Success);  // the note is dropped
    std::filesystem::remove_all(dir);
}

TEST_F(LocalStoreReviewTest, ModeNames) {
    EXPECT_EQ(LocalStoreReview::ModeFromName("dialog"), LocalStoreReview::Mode::Dialog);
    EXPECT_EQ(LocalStoreReview::ModeFromName("error"), LocalStoreReview::Mode::Error);
    // Names are matched with their case, so a capital letter is enough to get no mode.
    EXPECT_FALSE(LocalStoreReview::ModeFromName("Success"));
    EXPECT_FALSE(LocalStoreReview::ModeFromName(""));
}

}  // namespace
