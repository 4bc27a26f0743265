#pragma once
#include <functional>

#include "platform/ServiceSlot.h"

// The social platform SDK: initialised once, then told each time the app is activated.
class SocialService {
  public:
    virtual ~SocialService() = default;
    virtual bool IsInitialized() const = 0;
    // onInitComplete runs later on the main thread; onHideGame when the SDK covers the game.
    virtual void Init(std::function<void()> onInitComplete,
                      std::function<void(bool isGameShown)> onHideGame) = 0;
    virtual void ActivateApp() = 0;
};

using SocialServices = ServiceSlot<SocialService>;
