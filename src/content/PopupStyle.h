#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"
#include "ui/PUType.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The look shared by every popup template: cream panels in a wooden frame, ribbons for
// titles, round glossy buttons, warm brown lettering. Positions are canvas units from
// the parent's centre, y up.
namespace PopupStyle {

constexpr engine::Color kInk = engine::Color::FromRGB(0x6E4424);      // text on cream
constexpr engine::Color kInkSoft = engine::Color::FromRGB(0xA0764E);  // captions
constexpr engine::Color kGoldInk = engine::Color::FromRGB(0xD9821A);  // coin amounts
constexpr engine::Color kWhite = engine::Color::white();
constexpr float kBackdropAlpha = 0.6f;
constexpr float kButtonPressScale = 0.94f;

// A popup's root: stretched over the layer, built inactive so its fields can be filled
// before its creation hook runs. The caller activates it last.
engine::GameObject* NewRoot(engine::RectTransform* parent, const std::string& name);
engine::CanvasGroup* AddFader(engine::GameObject* root);
// A popup component of type T on a new root with its fader; the caller builds the
// content and activates the root last.
template <class T>
T* NewPopup(engine::RectTransform* parent, const std::string& name, PUType id, bool isBackClose) {
    engine::GameObject* root = NewRoot(parent, name);
    auto* pu = root->AddComponent<T>();
    pu->id = id;
    pu->isBackClose = isBackClose;
    pu->parentCanvasGroup = AddFader(root);
    return pu;
}
// A full-screen dim that swallows touches to the match below.
engine::Image* Backdrop(engine::RectTransform* parent, float alpha = kBackdropAlpha);
// The centred panel that animated popups grow and shrink.
engine::RectTransform* Content(engine::RectTransform* parent, engine::Vector2 size,
                               engine::Vector2 pos = {});
engine::RectTransform* Node(engine::RectTransform* parent, const std::string& name,
                            engine::Vector2 size, engine::Vector2 pos);

engine::Image* Panel(engine::RectTransform* parent, engine::Vector2 size, engine::Vector2 pos = {});
engine::Image* Box(engine::RectTransform* parent, engine::Vector2 size, engine::Vector2 pos);
engine::Image* Picture(engine::RectTransform* parent, const std::string& sprite,
                       engine::Vector2 size, engine::Vector2 pos);

engine::Text* Label(engine::RectTransform* parent, const std::string& name, const std::string& text,
                    float fontSize, engine::Color color, engine::Vector2 size, engine::Vector2 pos,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// A white label with a soft drop shadow, for ribbons and text over the board.
engine::Text* ShadowLabel(engine::RectTransform* parent, const std::string& name,
                          const std::string& text, float fontSize, engine::Vector2 size,
                          engine::Vector2 pos);
// A title ribbon across the top of a panel; returns its label.
engine::Text* Ribbon(engine::RectTransform* parent, const std::string& sprite,
                     const std::string& title, engine::Vector2 pos, float width = 820,
                     float fontSize = 64);

// A glossy pill button that shrinks a little while pressed.
engine::Button* PillButton(engine::RectTransform* parent, const std::string& name,
                           const std::string& sprite, engine::Vector2 size, engine::Vector2 pos,
                           std::function<void()> onClick);
// A pill button with one centred caption.
engine::Button* TextButton(engine::RectTransform* parent, const std::string& name,
                           const std::string& sprite, const std::string& caption,
                           engine::Vector2 size, engine::Vector2 pos,
                           std::function<void()> onClick);
// A round close button.
engine::Button* CloseButton(engine::RectTransform* parent, engine::Vector2 pos,
                            std::function<void()> onClick);

}  // namespace PopupStyle
