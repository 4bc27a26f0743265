#pragma once
#include <functional>
#include <memory>

// Where our local ad network draws its ads: the game installs the views it authored.
// Every call comes on the main thread, and so must every callback.
class AdPresenter {
  public:
    virtual ~AdPresenter() = default;
    // A full-screen card that may be closed after `closableAfter` seconds; `closed` once.
    virtual void ShowInterstitial(int creative, float closableAfter,
                                  std::function<void()> closed) = 0;
    // A full-screen video of `seconds`: `earned` once when it has played to its end,
    // `closed` once when the player leaves it (before the end: no reward).
    virtual void ShowRewarded(int creative, float seconds, std::function<void()> earned,
                              std::function<void()> closed) = 0;
    // The strip at the bottom of the screen; a new creative replaces the old one.
    virtual void ShowBanner(int creative) = 0;
    virtual void HideBanner() = 0;

    static AdPresenter* Current();
    static void Install(std::shared_ptr<AdPresenter> presenter);
};
