/*
 * Plays the part of an ad network inside the game, with set delays, fill rate and errors. A frame
 * hook moves the network's clock on, and tasks queued on its notice thread run against that clock.
 * A LocalAd puts its state in a shared AdBox, so queued tasks can outlive the ad object and find
 * out that it was destroyed. Load queues an answer, Show hands the ad to the presenter, and
 * notices go out from the network's thread.
 */
#include "platform/LocalAdNetwork.h"

#include <atomic>
#include <mutex>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "platform/AdNoticeThread.h"
#include "platform/AdPresenter.h"

using namespace engine;

namespace {

enum class Kind { Interstitial, Rewarded, Banner };

const char* KindName(Kind k) {
    switch (k) {
        case Kind::Interstitial:
            return "interstitial";
        case Kind::Rewarded:
            return "rewarded";
        case Kind::Banner:
            return "banner";
    }
    return "";
}

// What one ad object shares with the tasks queued for it. The notices are called with
// the lock held, so once Destroy has taken it no notice of the object runs again.
struct AdBox {
    std::mutex mutex;
    AdNotices notices;
    bool loaded = false;
    bool destroyed = false;
    // Counts the calls to Load, so that an answer to an earlier call can be recognised and
    // dropped.
    uint64_t loadGeneration = 0;
    bool showing = false;  // main thread only
};

}  // namespace

struct LocalAdNetwork::Core {
    // The generator is seeded from the member, since `s` has been moved from by then. Members are
    // built in declaration order, so `settings` must stay above `random`.
    explicit Core(LocalAdNetworkSettings s) : settings(std::move(s)), random(settings.seed) {}

    LocalAdNetworkSettings settings;
    AdNoticeThread thread;
    std::mt19937 random;  // the network's thread only
    // Main thread only.
    double clock = 0;
    double lastRealtime = 0;
    // Full-screen ads and banners draw from the same counter, so each one shown takes the next
    // number.
    int nextCreative = 0;
    // The kind of full-screen ad on screen, empty when there is none.
    std::string showing;
    // -1 while no banner is on screen.
    int bannerCreative = -1;
    int loadsAsked = 0;
    int adsShown = 0;
    // Written by the network's thread.
    std::atomic<int> loadsFilled{0};
    // Atomic because DumpState reads the counts while the network's thread may be adding to them.
    std::atomic<int> loadsFailed{0};

    // On the network's thread: runs `pick` with the object's notices, unless it is gone.
    static void Notify(const std::shared_ptr<AdBox>& box,
                       const std::function<void(const AdNotices&)>& pick) {
        // The mutex is not recursive, so a notice must not call back into the same ad directly;
        // Load, IsLoaded and Destroy all take this lock.
        std::lock_guard<std::mutex> lock(box->mutex);
        if (!box->destroyed) pick(box->notices);
    }
};

namespace {

using Core = LocalAdNetwork::Core;

class LocalAd : public NetworkAd {
  public:
    LocalAd(std::shared_ptr<Core> core, Kind kind, std::string unitId)
        : core_(std::move(core)), kind_(kind), unitId_(std::move(unitId)) {}
    ~LocalAd() override { Destroy(); }

    void SetNotices(AdNotices notices) override {
        std::lock_guard<std::mutex> lock(box_->mutex);
        box_->notices = std::move(notices);
    }

    void Load(const AdRequest&) override {
        uint64_t generation = 0;
        {
            std::lock_guard<std::mutex> lock(box_->mutex);
            if (box_->destroyed) return;
            // An ad that was ready stops being ready as soon as a new load is asked for. The
            // answer comes `latency` seconds later on the network's clock: asked at 10 with
            // latency 2, it is due at 12.
            box_->loaded = false;
            generation = ++box_->loadGeneration;
        }
        core_->loadsAsked += 1;
        QueueLoad(core_, box_, kind_, unitId_, generation, core_->clock + core_->settings.latency);
    }

    bool IsLoaded() const override {
        std::lock_guard<std::mutex> lock(box_->mutex);
        return box_->loaded && !box_->destroyed;
    }

    void Show() override {
        if (kind_ == Kind::Banner) return;  // a banner shows itself once loaded
        {
            std::lock_guard<std::mutex> lock(box_->mutex);
            // Without a loaded ad this returns quietly and no notice is sent. A load is good for
            // one showing, so `loaded` is cleared here and the next Show needs a new Load.
            if (!box_->loaded || box_->destroyed || box_->showing) return;
            box_->loaded = false;
            box_->showing = true;
        }
        const int creative = core_->nextCreative++;
        core_->showing = KindName(kind_);
        core_->adsShown += 1;
        // The callbacks below hold the box and the core, not `this`, because the ad object may be
        // deleted while its ad is still on screen.
        auto box = box_;
        auto core = core_;
        core_->thread.At(core_->clock, [box] {
            Core::Notify(box, [](const AdNotices& n) {
                if (n.opening) n.opening();
            });
        });
        // Only an ad that took the player away brings them back: a game already in the
        // background stays there.
        const bool leave = core_->settings.leaveApp && !Application::isPaused();
        auto closed = [box, core, leave] {
            // A second call does nothing, so the game is resumed and `closed` is sent once per
            // showing. Destroy leaves `showing` alone, so an ad destroyed on screen still brings
            // the game back when it closes; only its notice is dropped.
            if (!box->showing) return;
            box->showing = false;
            core->showing.clear();
            if (leave) Engine::SetApplicationPause(false);
            core->thread.At(core->clock, [box] {
                Core::Notify(box, [](const AdNotices& n) {
                    if (n.closed) n.closed();
                });
            });
        };
        // Separate from `closed`, so a rewarded ad can end without a reward.
        auto earned = [box, core] {
            core->thread.At(core->clock, [box] {
                Core::Notify(box, [](const AdNotices& n) {
                    if (n.earnedReward) n.earnedReward();
                });
            });
        };
        const auto& s = core_->settings;
        // Must come after `leave` is worked out, which reads the pause state, and before the ad is
        // shown: with no presenter `closed` runs inside this call, and pausing after it would
        // leave the game paused.
        if (leave) Engine::SetApplicationPause(true);  // the ad is a screen of its own
        AdPresenter* presenter = AdPresenter::Current();
        if (presenter && kind_ == Kind::Interstitial) {
            presenter->ShowInterstitial(creative, static_cast<float>(s.close), closed);
        } else if (presenter) {
            presenter->ShowRewarded(creative, static_cast<float>(s.video), earned, closed);
        } else {
            // Nowhere to draw: the ad plays out unseen, as if watched to its end.
            Debug::LogWarning("ad network: no presenter installed; the ad plays unseen");
            if (kind_ == Kind::Rewarded) earned();
            closed();
        }
    }

    void Destroy() override {
        {
            std::lock_guard<std::mutex> lock(box_->mutex);
            // The destructor calls Destroy too, so a second call has to be harmless.
            if (box_->destroyed) return;
            box_->destroyed = true;
            box_->loaded = false;
            // Lets go of whatever the callbacks captured now, since queued tasks may keep the box
            // alive for longer.
            box_->notices = {};
        }
        if (kind_ == Kind::Banner && core_->bannerCreative >= 0) {
            core_->bannerCreative = -1;
            if (AdPresenter* p = AdPresenter::Current()) p->HideBanner();
        }
    }

  private:
    // Queues the answer to one load; a banner's answer queues its next refresh.
    static void QueueLoad(std::shared_ptr<Core> core, std::shared_ptr<AdBox> box, Kind kind,
                          std::string unitId, uint64_t generation, double at) {
        // The task waits in the core's own thread object. A strong pointer there would be a cycle
        // that keeps the core alive.
        std::weak_ptr<Core> weakCore = core;
        core->thread.At(at, [weakCore, box, kind, unitId, generation] {
            auto core = weakCore.lock();
            if (!core) return;
            std::lock_guard<std::mutex> lock(box->mutex);
            // If Load is called twice before an answer, the counter is at 2 and the task carrying
            // 1 stops here, so one answer is given. The same test ends the refresh chain of an
            // earlier banner load.
            if (box->destroyed || box->loadGeneration != generation) return;
            const auto& s = core->settings;
            std::string failure;
            if (!core->thread.Online())
                failure = s.offlineError;
            else if (unitId.empty())
                failure = "Invalid ad unit";
            else if (std::uniform_real_distribution<double>(0, 1)(core->random) >= s.fill)
                failure = s.error;
            // The return below also skips the refresh, so after a failure a banner asks again only
            // when Load is called.
            if (!failure.empty()) {
                core->loadsFailed += 1;
                if (box->notices.failedToLoad) box->notices.failedToLoad(failure);
                return;
            }
            core->loadsFilled += 1;
            box->loaded = true;
            if (box->notices.loaded) box->notices.loaded();
            if (kind != Kind::Banner) return;
            // The network puts its banner on screen itself, on the main thread.
            MainThread::Post([weakCore, box] {
                auto c = weakCore.lock();
                // Destroy may have run between the answer and this turn; without the check the
                // banner would come up after it was destroyed.
                if (!c || box->destroyed) return;
                c->bannerCreative = c->nextCreative++;
                if (AdPresenter* p = AdPresenter::Current()) p->ShowBanner(c->bannerCreative);
            });
            // Now() is used because `clock` belongs to the main thread. A banner filled at 12 with
            // refresh 30 is asked for again at 42, under the same generation, so a new Load or
            // Destroy stops it. QueueLoad takes no box lock itself, so calling it with the lock
            // held is fine.
            if (s.refresh > 0)
                QueueLoad(core, box, kind, unitId, generation, core->thread.Now() + s.refresh);
        });
    }

    std::shared_ptr<Core> core_;
    Kind kind_;
    std::string unitId_;
    std::shared_ptr<AdBox> box_ = std::make_shared<AdBox>();
};

}  // namespace

LocalAdNetwork::LocalAdNetwork(LocalAdNetworkSettings settings)
    : core_(std::make_shared<Core>(std::move(settings))) {
    // Set before the hook is added, so the first step does not count the time before the network
    // existed.
    core_->lastRealtime = Time::realtimeSinceStartup;
    hook_ = Engine::AddHook(Engine::Phase::Input, [this] {
        const double rt = Time::realtimeSinceStartup;
        // The frame clock restarts when the engine is torn down; ours only moves on.
        const double step = rt >= core_->lastRealtime ? rt - core_->lastRealtime : rt;
        core_->lastRealtime = rt;
        Step(step, Application::internetReachability() != NetworkReachability::NotReachable);
    });
}

LocalAdNetwork::~LocalAdNetwork() {
    // The hook captures `this`, so it must go before the object does. Ads still alive keep the
    // core through their own pointers.
    Engine::RemoveHook(hook_);
}

const LocalAdNetworkSettings& LocalAdNetwork::settings() const {
    return core_->settings;
}

void LocalAdNetwork::Step(double seconds, bool online) {
    // Negative steps count as 0, so the clock never runs back and due times stay in order.
    core_->clock += seconds > 0 ? seconds : 0;
    core_->thread.Advance(core_->clock, online);
}

void LocalAdNetwork::Initialize(std::function<void(const AdNetworkInitStatus&)> done) {
    // Due after the `init` delay and always reports success, even offline. An empty callback is
    // allowed.
    core_->thread.At(core_->clock + core_->settings.init, [done = std::move(done)] {
        if (done) done({true, "local ad network ready"});
    });
}

std::unique_ptr<NetworkAd> LocalAdNetwork::CreateInterstitial(const std::string& unitId) {
    return std::make_unique<LocalAd>(core_, Kind::Interstitial, unitId);
}

std::unique_ptr<NetworkAd> LocalAdNetwork::CreateRewarded(const std::string& unitId) {
    return std::make_unique<LocalAd>(core_, Kind::Rewarded, unitId);
}

// Size and position are ignored; they reach neither the ad nor the presenter.
std::unique_ptr<NetworkAd> LocalAdNetwork::CreateBanner(const std::string& unitId, BannerSize,
                                                        BannerPosition) {
    return std::make_unique<LocalAd>(core_, Kind::Banner, unitId);
}

// Reads fields that belong to the main thread, so it must be called there.
nlohmann::json LocalAdNetwork::DumpState() const {
    return {{"settings", core_->settings.ToJson()},
            {"showing",
             core_->showing.empty() ? nlohmann::json(nullptr) : nlohmann::json(core_->showing)},
            {"bannerOnScreen", core_->bannerCreative >= 0},
            {"loadsAsked", core_->loadsAsked},
            {"loadsFilled", core_->loadsFilled.load()},
            {"loadsFailed", core_->loadsFailed.load()},
            {"adsShown", core_->adsShown}};
}
