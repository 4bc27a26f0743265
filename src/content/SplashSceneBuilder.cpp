/*
 * Builds the splash from two canvases and an object that carries ShowSplash. The garden sits alone
 * on the lower canvas, fitted to cover the screen; the emblem, title, progress bar and version
 * hang from a safe-area panel on the upper one. ShowSplash receives the bar's fill image, the
 * waiting time and PreparedSprites::QueueAll as a callback, so building the scene does not itself
 * queue the list.
 */
#include "content/SplashSceneBuilder.h"

#include "content/PreparedSprites.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "startup/CanvasFitting.h"
#include "startup/ShowSplash.h"

using namespace engine;

namespace {
// The authored look of the splash, in canvas units of the 1080 x 1920 reference.
constexpr Vector2 kReference{1080, 1920};
constexpr Vector2 kGardenSize{1080, 1920};
constexpr Vector2 kEmblemSize{420, 300};
// The FromTop and FromBottom distances are all positive; BuildSplashScene negates those from the
// top, because y points up.
constexpr float kEmblemFromTop = 300;
constexpr float kTitleFromTop = 560;
constexpr float kTitleSize = 168;
constexpr float kTitleShadowDrop = 9;
constexpr Vector2 kBarSize{780, 76};
// Smaller than the frame by 36 and 32, so centred on the same point it leaves a rim of 18 units at
// the ends and 16 above and below.
constexpr Vector2 kBarFillSize{744, 44};
constexpr float kBarFromBottom = 330;
constexpr float kVersionFromBottom = 150;
constexpr float kVersionSize = 36;
constexpr Color kTitleColor = Color::FromRGB(0xFFFBEF);
constexpr Color kTitleShadow = Color::FromRGB(0x2E6A36, 0.85f);
constexpr Color kVersionColor = Color::FromRGB(0x2E6A36, 0.8f);
constexpr float kWaitingTime = 3;

GameObject* RootCanvas(const char* name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    go->AddComponent<CanvasScaler>()->referenceResolution = kReference;
    return go;
}

Image* AddImage(const char* name, RectTransform* parent, const char* sprite, Vector2 size,
                Vector2 anchor, Vector2 position) {
    GameObject* go = GameObject::Create(name, parent);
    // The same point serves as both anchors, so the picture keeps exactly `size` instead of
    // stretching with its parent, and `position` runs from that point to the picture's centre.
    go->transform()->SetLayout(anchor, anchor, {0.5f, 0.5f}, position, size);
    auto* img = go->AddComponent<Image>();
    img->SetSprite(Sprites::Get(sprite, size));
    img->SetRaycastTarget(false);
    return img;
}

Text* AddLabel(const char* name, RectTransform* parent, const std::string& text, float size,
               Color color, Vector2 anchor, Vector2 position) {
    GameObject* go = GameObject::Create(name, parent);
    // The box grows with the lettering: a size of 168 gives a height of 268.8. Its width is fixed
    // at 1000, and the horizontal overflow set below lets a longer text run past it.
    go->transform()->SetLayout(anchor, anchor, {0.5f, 0.5f}, position, {1000, size * 1.6f});
    auto* label = go->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    label->SetRaycastTarget(false);
    return label;
}
}  // namespace

void BuildSplashScene(Scene&) {
    // The garden covers the whole screen whatever its shape, cropped at the edges.
    GameObject* back = RootCanvas("SplashBackground", 0);
    AddImage("Garden", back->transform(), "splash_garden", kGardenSize, {0.5f, 0.5f}, {0, 0});
    CanvasFitting::CoverPortrait(back);

    // The name and the bar always fit inside the screen, clear of notches.
    GameObject* front = RootCanvas("SplashCanvas", 1);
    RectTransform* safe = CanvasFitting::SafeAreaPanel(front->transform());
    // Hanging items from the top and bottom edges keeps their distance to that edge on any screen
    // shape; a taller screen only widens the gap between the title and the bar.
    const Vector2 top{0.5f, 1}, bottom{0.5f, 0};
    AddImage("Emblem", safe, "splash_emblem", kEmblemSize, top, {0, -kEmblemFromTop});
    // The same text as the title, 9 units lower at y -569 against -560. It is created first
    // because the title has to lie over it.
    AddLabel("TitleShadow", safe, "Flitterdell", kTitleSize, kTitleShadow, top,
             {0, -kTitleFromTop - kTitleShadowDrop});
    AddLabel("Title", safe, "Flitterdell", kTitleSize, kTitleColor, top, {0, -kTitleFromTop});

    AddImage("ProgressFrame", safe, "splash_bar_frame", kBarSize, bottom, {0, kBarFromBottom});
    Image* fill = AddImage("ProgressFill", safe, "splash_bar_fill", kBarFillSize, bottom,
                           {0, kBarFromBottom});
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillOrigin(static_cast<int>(Image::OriginHorizontal::Left));
    // Starts empty; ShowSplash holds this image as imgProgress.
    fill->SetFillAmount(0);
    AddLabel("Version", safe, "v" + Application::version(), kVersionSize, kVersionColor, bottom,
             {0, kVersionFromBottom});
    CanvasFitting::FitPortrait(front, nullptr);

    auto* splash = GameObject::Create("Splash")->AddComponent<ShowSplash>();
    splash->waitingTime = kWaitingTime;
    splash->imgProgress = fill;
    // Passed uncalled. PreparedSprites::Reached depends on the plan that QueueAll loads, so this
    // has to run before any moment can queue its templates.
    splash->queuePreparation = PreparedSprites::QueueAll;
}
