#pragma once
#include <string>

#include "engine/core/Math.h"

class GameObject;
class Image;
class RectTransform;
class Text;

// Small authoring helpers and the colours of the score, level and counter parts.
namespace LoopPartsStyle {

constexpr Color kInk = Color::FromRGB(0x5A3A1E);       // warm brown, on the cream panels
constexpr Color kLevelInk = Color::FromRGB(0xFFFBE8);  // cream, on the green top bar
constexpr Color kLevelShadow = Color::FromRGB(0x2F6B2A, 0.6f);
constexpr Color kPointsInk = Color::FromRGB(0xFFF6C8);  // the floating "+N"
constexpr Color kPointsShadow = Color::FromRGB(0x7A4A00, 0.7f);
constexpr Color kCounterOn = Color::FromRGB(0x5A3A1E);
constexpr Color kCounterOff = Color::FromRGB(0xA89A8A);

// A child object centred at `pos` (from the parent's centre) with `size`.
GameObject* Child(RectTransform* parent, const std::string& name, Vector2 size, Vector2 pos);
Image* Picture(RectTransform* parent, const std::string& name, const std::string& sprite,
               Vector2 size, Vector2 pos);
Text* Label(RectTransform* parent, const std::string& name, float fontSize, Color color,
            Vector2 size, Vector2 pos);
// A label with a soft shadow label drawn behind it; returns the front one.
Text* ShadowedLabel(RectTransform* parent, const std::string& name, float fontSize, Color color,
                    Color shadow, Vector2 size, Vector2 pos);

}  // namespace LoopPartsStyle
