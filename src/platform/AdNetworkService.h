#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The ad network the game's ad units talk to: one initialisation, then interstitial,
// rewarded and banner objects that load, show and send notices. Notices come on a thread
// of the network's own, never on the main thread: whoever handles them must bring them
// back there before touching game state.

struct AdNetworkInitStatus {
    bool ready = false;
    std::string description;
};

struct AdRequest {
    std::vector<std::string> testDeviceIds;
};

class AdRequestBuilder {
  public:
    AdRequestBuilder& AddTestDevice(std::string id) {
        request_.testDeviceIds.push_back(std::move(id));
        return *this;
    }
    AdRequest Build() const { return request_; }

  private:
    AdRequest request_;
};

// Handlers of one ad object; any may be empty. Set them before the first Load.
struct AdNotices {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> earnedReward;  // rewarded videos
    std::function<void()> leavingApp;    // banners
};

// One ad object of the network. Load, IsLoaded, Show and Destroy are called on the main
// thread; after Destroy no notice of this object runs any more.
class NetworkAd {
  public:
    virtual ~NetworkAd() = default;
    virtual void SetNotices(AdNotices notices) = 0;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

enum class BannerSize { AdaptiveFullWidth };
enum class BannerPosition { Bottom };

class AdNetworkService {
  public:
    virtual ~AdNetworkService() = default;
    // `done` runs once, on the network's thread, with the outcome.
    virtual void Initialize(std::function<void(const AdNetworkInitStatus&)> done) = 0;
    virtual std::unique_ptr<NetworkAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<NetworkAd> CreateRewarded(const std::string& unitId) = 0;
    // A loaded banner is on screen at once and refreshed by the network itself.
    virtual std::unique_ptr<NetworkAd> CreateBanner(const std::string& unitId, BannerSize size,
                                                    BannerPosition position) = 0;
    // What the network shows and holds, for the state dump.
    virtual nlohmann::json DumpState() const { return nullptr; }

    // The network in use: the one installed, or our local one, built from --ads, the data
    // folder's settings file and --offline.
    static AdNetworkService& Current();
    static void Install(std::unique_ptr<AdNetworkService> service);
    static void Reset();  // back to the local network on next use
};
