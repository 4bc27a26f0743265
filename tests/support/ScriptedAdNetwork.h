#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/AdNetworkService.h"

// An ad network the test drives by hand. Every object it makes is kept, with what was
// asked of it; the test answers loads and sends notices, each from a thread of its own as
// a real network does, so the units' relays to the main thread are what brings them in.
class ScriptedAdNetwork : public AdNetworkService {
  public:
    enum class Kind { Interstitial, Rewarded, Banner };

    struct Ad {
        Kind kind = Kind::Interstitial;
        std::string unitId;
        int loads = 0;
        int shows = 0;
        bool destroyed = false;
        bool loaded = false;
        std::vector<std::string> testDevices;  // of the last load
        AdNotices notices;

        // Each sends its notice from another thread and waits for it.
        void Loaded() {
            loaded = true;
            Send([this] { Call(notices.loaded); });
        }
        void Fails(const std::string& message) {
            loaded = false;
            Send([this, message] {
                if (notices.failedToLoad) notices.failedToLoad(message);
            });
        }
        void Opens() {
            Send([this] { Call(notices.opening); });
        }
        void Closes() {
            Send([this] { Call(notices.closed); });
        }
        void Rewards() {
            Send([this] { Call(notices.earnedReward); });
        }

      private:
        static void Call(const std::function<void()>& fn) {
            if (fn) fn();
        }
        void Send(std::function<void()> fn) {
            if (destroyed) return;
            std::thread(std::move(fn)).join();
        }
    };

    std::vector<std::shared_ptr<Ad>> ads;
    std::function<void(const AdNetworkInitStatus&)> pendingInit;
    int initCalls = 0;

    void Initialize(std::function<void(const AdNetworkInitStatus&)> done) override {
        ++initCalls;
        pendingInit = std::move(done);
    }
    void FinishInit() {
        auto done = std::move(pendingInit);
        if (done) std::thread([done] { done({true, "scripted"}); }).join();
    }
    std::unique_ptr<NetworkAd> CreateInterstitial(const std::string& id) override {
        return Make(Kind::Interstitial, id);
    }
    std::unique_ptr<NetworkAd> CreateRewarded(const std::string& id) override {
        return Make(Kind::Rewarded, id);
    }
    std::unique_ptr<NetworkAd> CreateBanner(const std::string& id, BannerSize,
                                            BannerPosition) override {
        return Make(Kind::Banner, id);
    }

    // The newest object of a kind (null when none was made).
    Ad* Latest(Kind kind) const {
        for (auto it = ads.rbegin(); it != ads.rend(); ++it)
            if ((*it)->kind == kind) return it->get();
        return nullptr;
    }
    int Count(Kind kind) const {
        int n = 0;
        for (auto& a : ads) n += a->kind == kind ? 1 : 0;
        return n;
    }

  private:
    class Handle : public NetworkAd {
      public:
        explicit Handle(std::shared_ptr<Ad> ad) : ad_(std::move(ad)) {}
        void SetNotices(AdNotices n) override { ad_->notices = std::move(n); }
        void Load(const AdRequest& r) override {
            ad_->loads += 1;
            ad_->loaded = false;
            ad_->testDevices = r.testDeviceIds;
        }
        bool IsLoaded() const override { return ad_->loaded && !ad_->destroyed; }
        void Show() override {
            ad_->shows += 1;
            ad_->loaded = false;
        }
        void Destroy() override {
            ad_->destroyed = true;
            ad_->notices = {};
        }

      private:
        std::shared_ptr<Ad> ad_;
    };

    std::unique_ptr<NetworkAd> Make(Kind kind, const std::string& id) {
        auto ad = std::make_shared<Ad>();
        ad->kind = kind;
        ad->unitId = id;
        ads.push_back(ad);
        return std::make_unique<Handle>(ad);
    }
};
