#pragma once
#include <memory>
#include <string>

// One unit of the rewarded video, whatever network serves it. The notices reach these
// operations on the main thread.
class BaseRewardedVideo {
  public:
    virtual ~BaseRewardedVideo();

    float timeWaitNextReload = -1;  // seconds of the retry scheduled; -1 none
    bool IsRequestingRewardVideo = false;
    bool IsWaitingRequestVideo = false;  // must be loaded again
    bool IsRewardedVideoLoaded = false;
    int failedTimes = 0;  // failures in a row
    bool isRequestingRewardedVideo = false;

    // Shows the video if the network still holds it; nothing otherwise.
    virtual void UserOptToWatchAd() = 0;
    virtual void Request() = 0;
    virtual void HandleRewardedVideoOpened();
    virtual void HandleRewardedVideoClosed();

    void RequestNewVideoAfterClosing() { Request(); }
    void HandleRewardedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& messageError);
    void HandleUserEarnedReward();

  protected:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
