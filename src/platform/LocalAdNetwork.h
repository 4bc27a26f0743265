#pragma once
#include <memory>

#include "platform/AdNetworkService.h"
#include "platform/LocalAdNetworkSettings.h"

// Our ad network. It answers every load after `latency` seconds, with an ad for a share
// `fill` of them (drawn from its own seeded generator) and a failure message otherwise;
// offline, every load fails. Ads are drawn by the AdPresenter the game installed: a
// full-screen card, a full-screen video, a strip at the bottom. A loaded banner is on
// screen at once and refreshed every `refresh` seconds, each refresh a new load.
// Notices run on the network's own thread (AdNoticeThread), whose clock follows the
// frame loop's real time.
class LocalAdNetwork : public AdNetworkService {
  public:
    explicit LocalAdNetwork(LocalAdNetworkSettings settings);
    ~LocalAdNetwork() override;

    void Initialize(std::function<void(const AdNetworkInitStatus&)> done) override;
    std::unique_ptr<NetworkAd> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<NetworkAd> CreateRewarded(const std::string& unitId) override;
    std::unique_ptr<NetworkAd> CreateBanner(const std::string& unitId, BannerSize size,
                                            BannerPosition position) override;
    nlohmann::json DumpState() const override;

    const LocalAdNetworkSettings& settings() const;
    // Moves the network's clock by `seconds` and runs what is due (the frame hook does
    // this every frame; tests without the frame loop call it themselves).
    void Step(double seconds, bool online);

    struct Core;

  private:
    std::shared_ptr<Core> core_;
    int hook_ = 0;
};
