#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "core/ButtonRotateAnimConfig.h"
#include "core/RotateBalanceLink.h"
#include "core/RotateCountUp.h"
#include "core/RotateSide.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Renderer.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// A piece's rotate button: turns the piece, and shows the total rotate balance on a
// badge that dims at 0 and counts up when rotates are received.
class RotateBtn : public engine::Behaviour {
  public:
    engine::Button* btnRotate = nullptr;
    engine::Image* imgBtn = nullptr;
    engine::Image* imgBG = nullptr;
    engine::Text* txtAmount = nullptr;
    std::shared_ptr<engine::Sprite> sprBGActive, sprBGDeactive;
    engine::Color txtActiveColor = engine::Color::white();
    engine::Color txtDeactiveColor{0.85f, 0.85f, 0.85f, 1};
    engine::RectTransform* rectSize = nullptr;
    engine::GameObject* fxDoneIncreaseTextAnim = nullptr;
    std::optional<ButtonRotateAnimConfig> IncreaseFxconfig;
    Side side = Side::Middle;

    void Start() override;
    void OnDestroy() override;

    void RotateUpdate(int amount);
    void OnChangeRotate(bool needToDoAnim);
    void PlayFXRotate(int rotatedClaimed);
    void SetActive(bool isActive);
    void AddListener(std::function<void()> action);
    // Opens the out-of-rotate offer at this button, on its side.
    void ShowOutOfRotate();
    // What opens that offer, given the button's world position and side; the offer
    // registers it.
    static inline std::function<void(engine::Vector3 position, Side side)> onOutOfRotate;

    bool IsCounting() const { return countUp_.IsPlaying(); }
    bool WantsUpdate() const override { return false; }

  private:
    RotateCountUp countUp_;
    RotateBalanceLink link_;
};
