#pragma once
#include <memory>

#include "platform/AnalyticsDatabase.h"
#include "platform/SocialService.h"

// Our social stand-in: initialisation completes on the next frame, as the real SDK's does
// a little later; the initialisation and each activation are noted in the analytics database.
class LocalSocialService : public SocialService {
  public:
    explicit LocalSocialService(std::shared_ptr<AnalyticsDatabase> db);
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete,
              std::function<void(bool isGameShown)> onHideGame) override;
    void ActivateApp() override;

    int initCount() const { return initCount_; }
    int activationCount() const { return activationCount_; }

  private:
    void Note(const char* what);
    std::shared_ptr<AnalyticsDatabase> db_;
    bool initialized_ = false;
    int initCount_ = 0;
    int activationCount_ = 0;
    std::function<void(bool)> onHideGame_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
