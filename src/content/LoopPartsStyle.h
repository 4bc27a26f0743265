#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// Small authoring helpers and the colours of the score, level and counter parts.
namespace LoopPartsStyle {

constexpr engine::Color kInk = engine::Color::FromRGB(0x5A3A1E);  // warm brown, on the cream panels
constexpr engine::Color kLevelInk =
    engine::Color::FromRGB(0xFFFBE8);  // cream, on the green top bar
constexpr engine::Color kLevelShadow = engine::Color::FromRGB(0x2F6B2A, 0.6f);
constexpr engine::Color kPointsInk = engine::Color::FromRGB(0xFFF6C8);  // the floating "+N"
constexpr engine::Color kPointsShadow = engine::Color::FromRGB(0x7A4A00, 0.7f);
constexpr engine::Color kCounterOn = engine::Color::FromRGB(0x5A3A1E);
constexpr engine::Color kCounterOff = engine::Color::FromRGB(0xA89A8A);

// A child object centred at `pos` (from the parent's centre) with `size`.
engine::GameObject* Child(engine::RectTransform* parent, const std::string& name,
                          engine::Vector2 size, engine::Vector2 pos);
engine::Image* Picture(engine::RectTransform* parent, const std::string& name,
                       const std::string& sprite, engine::Vector2 size, engine::Vector2 pos);
engine::Text* Label(engine::RectTransform* parent, const std::string& name, float fontSize,
                    engine::Color color, engine::Vector2 size, engine::Vector2 pos);
// A label with a soft shadow label drawn behind it; returns the front one.
engine::Text* ShadowedLabel(engine::RectTransform* parent, const std::string& name, float fontSize,
                            engine::Color color, engine::Color shadow, engine::Vector2 size,
                            engine::Vector2 pos);

}  // namespace LoopPartsStyle
