#include "content/GameEntry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

// The match scene's empty canvas: what the game shows until the match is built into it.
namespace {
constexpr int kMatchScene = 1;
constexpr Color kGardenBackground = Color::FromRGB(0xE4EBC9);

void BuildMatchCanvas(Scene&) {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    root->AddComponent<GraphicRaycaster>();

    GameObject* background = GameObject::Create("Background", root->transform());
    background->transform()->StretchToParent();
    background->AddComponent<Image>()->set_color(kGardenBackground);

    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}
}  // namespace

void BootGame() {
    SceneManager::RegisterScene(kMatchScene, "Game", BuildMatchCanvas);
    SceneManager::LoadScene(kMatchScene);
}
