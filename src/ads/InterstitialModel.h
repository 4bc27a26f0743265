#pragma once
#include <memory>
#include <string>

// One unit of the forced full-screen ad, whatever network serves it. The notices reach
// these operations on the main thread.
class InterstitialModel {
  public:
    virtual ~InterstitialModel();

    int loadFailedTimes = 0;  // failures in a row
    bool adReady = false;     // a loaded ad waits to be shown
    bool isRequesting = false;
    bool isWaitingToRequest = false;  // must be loaded again
    bool IsWaitingToRequest() const { return isWaitingToRequest; }

    virtual void Request() = 0;
    virtual bool IsLoaded() const { return adReady; }
    // True when the ad started showing.
    virtual bool Show() = 0;
    virtual void OnFailedLoad(const std::string& error);
    virtual void OnLoadAdSuccess();
    virtual void OnAdClose();
    virtual void OnAdOpen();

  protected:
    // Dies with the unit: notices still on their way to the main thread are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
