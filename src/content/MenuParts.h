#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

// Pieces shared by the menu, settings, shop and offer templates.
namespace MenuParts {

// A cream row with an icon at its left and a caption beside it; the whole row is the
// button.
Button* EntryRow(RectTransform* parent, const std::string& name, const std::string& icon,
                 const std::string& caption, Vector2 size, Vector2 pos,
                 std::function<void()> onClick);

// A switch: a green pill that shows `on` pictures while on and a grey cover with `off`
// pictures while off. The two states are returned for the popup to show and hide.
struct Switch {
    Button* button = nullptr;
    GameObject* on = nullptr;
    GameObject* off = nullptr;
};
Switch SwitchPill(RectTransform* parent, const std::string& name, const std::string& iconOn,
                  const std::string& iconOff, Vector2 pos, std::function<void()> onClick);

// A small underlined text button, for links.
Button* LinkButton(RectTransform* parent, const std::string& name, const std::string& caption,
                   Vector2 size, Vector2 pos, std::function<void()> onClick);

// A full-screen backdrop that closes the popup when tapped.
Button* ClosingBackdrop(RectTransform* parent, float alpha);

// The rotate token with an amount ("x5") beside it, as packs show it.
Text* RotateAmount(RectTransform* parent, int rotates, Vector2 pos, float iconSize = 96);

}  // namespace MenuParts
