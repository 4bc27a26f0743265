#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The local ad network's ads, drawn in the garden's style on a canvas of their own above
// everything else. Their clocks run on real time: an ad stops nothing in the game, but
// the game's clock may be stopped under it.

// A full-screen card promoting one of the game's features; it may be closed once its
// countdown has run out.
class AdCardView : public engine::Behaviour {
  public:
    float closableAfter = 5;
    std::function<void()> onClosed;
    engine::Text* txtCountdown = nullptr;
    engine::GameObject* objCountdown = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Button* btnPlay = nullptr;

    void Awake() override;
    void Update() override;
    bool IsClosable() const { return elapsed_ >= closableAfter; }
    void Close();
    static AdCardView* Current() { return current_.get(); }

  private:
    void Refresh();
    float elapsed_ = 0;
    bool closed_ = false;
    static inline engine::Weak<AdCardView> current_;
};

// A full-screen video with a progress bar. It pays when it has played to its end; closing
// it before then asks first and forfeits the reward.
class AdVideoView : public engine::Behaviour {
  public:
    float seconds = 15;
    std::function<void()> onEarned;
    std::function<void()> onClosed;
    engine::Image* imgProgress = nullptr;
    engine::Text* txtCountdown = nullptr;
    engine::GameObject* objConfirm = nullptr;
    engine::GameObject* objEarned = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Button* btnCollect = nullptr;

    void Awake() override;
    void Update() override;
    bool IsEarned() const { return earned_; }
    bool IsAskingToClose() const;
    // The close button: before the end it asks; after, it leaves with the reward.
    void AskClose();
    void KeepWatching();
    void Close();
    static AdVideoView* Current() { return current_.get(); }

  private:
    void Refresh();
    float elapsed_ = 0;
    bool earned_ = false;
    bool closed_ = false;
    static inline engine::Weak<AdVideoView> current_;
};

namespace AdViews {

constexpr float kBannerHeight = 150;  // canvas units of the 1080-wide reference

// The canvas the ads draw on, made on first use; it survives scene switches.
engine::RectTransform* Overlay();
engine::GameObject* MakeCard(engine::RectTransform* overlay, int creative, float closableAfter,
                             std::function<void()> closed);
engine::GameObject* MakeVideo(engine::RectTransform* overlay, int creative, float seconds,
                              std::function<void()> earned, std::function<void()> closed);
engine::GameObject* MakeBanner(engine::RectTransform* overlay, int creative);

}  // namespace AdViews
