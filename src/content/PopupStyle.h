#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"
#include "ui/PUType.h"

class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;

// The look shared by every popup template: cream panels in a wooden frame, ribbons for
// titles, round glossy buttons, warm brown lettering. Positions are canvas units from
// the parent's centre, y up.
namespace PopupStyle {

constexpr Color kInk = Color::FromRGB(0x6E4424);      // text on cream
constexpr Color kInkSoft = Color::FromRGB(0xA0764E);  // captions
constexpr Color kGoldInk = Color::FromRGB(0xD9821A);  // coin amounts
constexpr Color kWhite = Color::white();
constexpr float kBackdropAlpha = 0.6f;
constexpr float kButtonPressScale = 0.94f;

// A popup's root: stretched over the layer, built inactive so its fields can be filled
// before its creation hook runs. The caller activates it last.
GameObject* NewRoot(RectTransform* parent, const std::string& name);
CanvasGroup* AddFader(GameObject* root);
// A popup component of type T on a new root with its fader; the caller builds the
// content and activates the root last.
template <class T>
T* NewPopup(RectTransform* parent, const std::string& name, PUType id, bool isBackClose) {
    GameObject* root = NewRoot(parent, name);
    auto* pu = root->AddComponent<T>();
    pu->id = id;
    pu->isBackClose = isBackClose;
    pu->parentCanvasGroup = AddFader(root);
    return pu;
}
// A full-screen dim that swallows touches to the match below.
Image* Backdrop(RectTransform* parent, float alpha = kBackdropAlpha);
// The centred panel that animated popups grow and shrink.
RectTransform* Content(RectTransform* parent, Vector2 size, Vector2 pos = {});
RectTransform* Node(RectTransform* parent, const std::string& name, Vector2 size, Vector2 pos);

Image* Panel(RectTransform* parent, Vector2 size, Vector2 pos = {});
Image* Box(RectTransform* parent, Vector2 size, Vector2 pos);
Image* Picture(RectTransform* parent, const std::string& sprite, Vector2 size, Vector2 pos);

Text* Label(RectTransform* parent, const std::string& name, const std::string& text, float fontSize,
            Color color, Vector2 size, Vector2 pos, TextAnchor align = TextAnchor::MiddleCenter);
// A white label with a soft drop shadow, for ribbons and text over the board.
Text* ShadowLabel(RectTransform* parent, const std::string& name, const std::string& text,
                  float fontSize, Vector2 size, Vector2 pos);
// A title ribbon across the top of a panel; returns its label.
Text* Ribbon(RectTransform* parent, const std::string& sprite, const std::string& title,
             Vector2 pos, float width = 820, float fontSize = 64);

// A glossy pill button that shrinks a little while pressed.
Button* PillButton(RectTransform* parent, const std::string& name, const std::string& sprite,
                   Vector2 size, Vector2 pos, std::function<void()> onClick);
// A pill button with one centred caption.
Button* TextButton(RectTransform* parent, const std::string& name, const std::string& sprite,
                   const std::string& caption, Vector2 size, Vector2 pos,
                   std::function<void()> onClick);
// A round close button.
Button* CloseButton(RectTransform* parent, Vector2 pos, std::function<void()> onClick);

}  // namespace PopupStyle
