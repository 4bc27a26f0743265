#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// Pieces shared by the menu, settings, shop and offer templates.
namespace MenuParts {

// A cream row with an icon at its left and a caption beside it; the whole row is the
// button.
engine::Button* EntryRow(engine::RectTransform* parent, const std::string& name,
                         const std::string& icon, const std::string& caption, engine::Vector2 size,
                         engine::Vector2 pos, std::function<void()> onClick);

// A switch: a green pill that shows `on` pictures while on and a grey cover with `off`
// pictures while off. The two states are returned for the popup to show and hide.
struct Switch {
    engine::Button* button = nullptr;
    engine::GameObject* on = nullptr;
    engine::GameObject* off = nullptr;
};
Switch SwitchPill(engine::RectTransform* parent, const std::string& name, const std::string& iconOn,
                  const std::string& iconOff, engine::Vector2 pos, std::function<void()> onClick);

// A small underlined text button, for links.
engine::Button* LinkButton(engine::RectTransform* parent, const std::string& name,
                           const std::string& caption, engine::Vector2 size, engine::Vector2 pos,
                           std::function<void()> onClick);

// A full-screen backdrop that closes the popup when tapped.
engine::Button* ClosingBackdrop(engine::RectTransform* parent, float alpha);

// The rotate token with an amount ("x5") beside it, as packs show it.
engine::Text* RotateAmount(engine::RectTransform* parent, int rotates, engine::Vector2 pos,
                           float iconSize = 96);

}  // namespace MenuParts
