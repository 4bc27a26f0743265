#pragma once
#include <memory>
#include <string>

// One banner unit, whatever network serves it. The notices reach these operations on
// the main thread.
class BannerAdModel {
  public:
    virtual ~BannerAdModel();

    bool isRequesting = false;
    bool IsWaitingToRequest = false;  // must be loaded again
    int failedTimes = 0;

    virtual void Request() = 0;
    virtual void Show() = 0;
    // Every load, the network's own refreshes included.
    virtual void AdLoaded();
    virtual void AdLoadFail(const std::string& error);

  protected:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
