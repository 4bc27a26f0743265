#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

class Button;
class GameObject;
class RectTransform;
class Text;

// Pieces that several popup templates share.
namespace PopupParts {

// A boxed caption over a large number ("Goal" / "Score"); returns the number's label.
Text* ValueBox(RectTransform* parent, const std::string& name, const std::string& caption,
               Vector2 pos, Vector2 size = {340, 210});
// A purple button with the video mark and a caption, for rewards after a rewarded video.
Button* VideoButton(RectTransform* parent, const std::string& name, const std::string& caption,
                    Vector2 size, Vector2 pos, std::function<void()> onClick);
// Turns the object clockwise, once every `period` seconds, for as long as it is active.
void Spin(GameObject* go, float period);
// A slowly turning burst of light behind a celebration.
GameObject* Sunburst(RectTransform* parent, Vector2 size, Vector2 pos, float alpha);

}  // namespace PopupParts
