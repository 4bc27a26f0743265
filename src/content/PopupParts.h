#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

// Pieces that several popup templates share.
namespace PopupParts {

// A boxed caption over a large number ("Goal" / "Score"); returns the number's label.
engine::Text* ValueBox(engine::RectTransform* parent, const std::string& name,
                       const std::string& caption, engine::Vector2 pos,
                       engine::Vector2 size = {340, 210});
// A purple button with the video mark and a caption, for rewards after a rewarded video.
engine::Button* VideoButton(engine::RectTransform* parent, const std::string& name,
                            const std::string& caption, engine::Vector2 size, engine::Vector2 pos,
                            std::function<void()> onClick);
// Turns the object clockwise, once every `period` seconds, for as long as it is active.
void Spin(engine::GameObject* go, float period);
// A slowly turning burst of light behind a celebration.
engine::GameObject* Sunburst(engine::RectTransform* parent, engine::Vector2 size,
                             engine::Vector2 pos, float alpha);

}  // namespace PopupParts
