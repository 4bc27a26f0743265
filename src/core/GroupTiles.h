#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventInterfaces.h"
#include "progress/Grid.h"

namespace engine {
class CanvasGroup;
}  // namespace engine
class RotateBtn;
class SingleTile;

// A piece in a tray slot: a small grid of tiles that the player lifts, drags, turns and
// drops. The tray reuses one component per slot for every piece it offers.
class GroupTiles : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler,
                   public engine::IPointerUpHandler {
  public:
    // Shared by every piece: the board's cell size and picture offset.
    static inline float tileXSize = 0, tileYSize = 0, tileXOffset = 0, tileYOffset = 0;

    // Settings.
    engine::RectTransform* parentGroup = nullptr;   // moves while dragged
    engine::RectTransform* contentGroup = nullptr;  // holds the tiles; small while resting
    engine::CanvasGroup* parentCanvasGroup = nullptr;
    float turnOffAlpha = 0.6f;
    float scaleOff = 0.7f;
    engine::RectTransform* rotateAnim = nullptr;  // the rotate icon that spins while turned
    RotateBtn* btnRotate = nullptr;
    float lerpSpeed = 0.95f;
    float liftHeight = 300;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    virtual void CreateGroup();
    // A piece from a grid of tile values (a saved or scripted piece); no cells empties the slot.
    void CreateGroup(const IntGrid& tileArrShape, int inRotate);
    void ResetPos();
    engine::Vector3 GetStartPos(bool isRotate) const;
    virtual void RotateClockwise();
    void TurnLightenGroup(bool isOn);
    void PreCheckOnBoard(bool isOn);
    engine::Routine SetCheckOnBoard(bool isOn);
    virtual void SetActiveBtnRotate();
    virtual void ActiveRotate(bool isActive);
    void RestartGame();
    // After a drop the tiles belong to the board; the values stay for the save.
    void ClearTileComponents();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData& eventData) override;

    const IntGrid& TileArrDataInt() const { return tileArrDataInt; }
    const Grid<engine::Weak<SingleTile>>& TileArrDataCom() const { return tileArrDataCom; }
    bool IsActive() const { return isActive; }
    int CountRotate() const { return countRotate; }
    bool IsDragged() const { return isDragged; }
    bool IsAnimationEnd() const { return isAnimationEnd; }
    bool IsRotateAnimPlaying() const { return rotateTween.IsActive(); }
    engine::Vector2 DeltaPos() const { return deltaPos; }
    // The top-left corner of the tile area in world space: what the board aims with.
    engine::Vector3 ReferencePoint() const;
    // Where tile (r, c) of a rows x cols grid sits relative to the piece.
    static engine::Vector2 LayoutPosition(int r, int c, int rows, int cols);

  private:
    void Release();
    void SizeContent(int rows, int cols);
    void BuildTiles(const IntGrid& values);
    void Appear();
    void HideSlot();

    IntGrid tileArrDataInt;
    Grid<engine::Weak<SingleTile>> tileArrDataCom;
    engine::Vector3 resetPos;
    engine::Vector2 resetAnchoredPos;
    bool isActive = true;
    std::vector<int> listValue;
    bool isDragged = false;
    bool isAnimationEnd = false;
    int countRotate = 0;
    engine::Vector2 deltaPos;
    engine::Tween appearTween;
    engine::Tween rotateTween;
};
