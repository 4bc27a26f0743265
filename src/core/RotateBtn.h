#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "core/ButtonRotateAnimConfig.h"
#include "core/RotateBalanceLink.h"
#include "core/RotateCountUp.h"
#include "core/RotateSide.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/render/Renderer.h"

class Button;
class Image;
class Text;

// A piece's rotate button: turns the piece, and shows the total rotate balance on a
// badge that dims at 0 and counts up when rotates are received.
class RotateBtn : public MonoBehaviour {
  public:
    Button* btnRotate = nullptr;
    Image* imgBtn = nullptr;
    Image* imgBG = nullptr;
    Text* txtAmount = nullptr;
    std::shared_ptr<Sprite> sprBGActive, sprBGDeactive;
    Color txtActiveColor = Color::white();
    Color txtDeactiveColor{0.85f, 0.85f, 0.85f, 1};
    RectTransform* rectSize = nullptr;
    GameObject* fxDoneIncreaseTextAnim = nullptr;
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
    static inline std::function<void(Vector3 position, Side side)> onOutOfRotate;

    bool IsCounting() const { return countUp_.IsPlaying(); }
    bool WantsUpdate() const override { return false; }

  private:
    RotateCountUp countUp_;
    RotateBalanceLink link_;
};
