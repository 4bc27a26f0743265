#pragma once
#include "engine/core/Math.h"

// The authored settings of the tutorial's overlay. Lengths are canvas units of the 1080 x
// 1920 reference, offsets y up. Drawing orders: the match draws at 0; the dimming at
// kOverlayOrder, objects lifted above it at kOverlayOrder + 1 ... + 4; the bubble, the
// hand and the continue button at kPointerLayerOrder; popups above all of them.
namespace TutorialLayout {

constexpr int kOverlayOrder = 10;
constexpr int kPointerLayerOrder = kOverlayOrder + 10;
constexpr int kPopupLayerOrder = kPointerLayerOrder + 10;

constexpr engine::Color kDimColor = engine::Color::FromRGB(0x0E1A0A, 0.72f);  // deep garden green
constexpr engine::Color kInk = engine::Color::FromRGB(0x5A3A1E);
constexpr engine::Color kHintInk = engine::Color::FromRGB(0xA0764E);

// The speech bubble.
constexpr engine::Vector2 kBubbleSize{860, 250};
constexpr float kBubbleSlice = 56;
constexpr engine::Vector2 kBubbleTextSize{780, 160};
constexpr float kBubbleTextY = 22;
constexpr float kBubbleFont = 46;
constexpr float kHintFont = 32;
constexpr engine::Vector2 kPointerSize{96, 64};
constexpr float kPointerOverlap = 14;  // the pointer tucks under the bubble's rim

// The hand: its picture is offset so that the fingertip sits on the hand's own point.
constexpr engine::Vector2 kHandSize{200, 240};
constexpr engine::Vector2 kFingertip{36, 10};  // in the picture, from its top-left corner
constexpr float kDragClip = 1.8f;              // one drag, from press to lift-off
constexpr float kClickClip = 1.0f;

// Bubble offsets from the point each explains: above a board cell (pointer at the
// bottom), below the score (pointer on top), above a rotate button.
constexpr engine::Vector3 kOffsetLvl1Board{0, 340, 0};
constexpr engine::Vector3 kOffsetLvl1Score{0, -230, 0};
constexpr engine::Vector3 kOffsetLvl4Rotate{0, 420, 0};
constexpr engine::Vector3 kOffsetLvl4Board{0, 400, 0};
constexpr engine::Vector3 kOffsetLvl4RotateAdd{0, 300, 0};
constexpr engine::Vector3 kOffsetLvl5Grass{0, -260, 0};
constexpr engine::Vector3 kOffsetLvl12Board{0, 400, 0};

}  // namespace TutorialLayout
