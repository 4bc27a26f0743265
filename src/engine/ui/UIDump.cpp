/*
 * Writes the active objects of the scenes as one flat JSON array. Build picks the scenes and Visit
 * recurses from each root object, adding a parent before its children and handing down the product
 * of the canvas-group alphas. The result is built from the live hierarchy on each call, with
 * nothing cached between calls.
 */
#include "engine/ui/UIDump.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/StateDump.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUnits.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
int sectionId = 0;

// Rounds to two decimals, working in double: 12.346 becomes 1234.6, then 1235, then 12.35.
double Round2(float v) {
    return std::round(double(v) * 100.0) / 100.0;
}

void Visit(const GameObject* go, float alpha, nlohmann::json& out) {
    if (!go->activeInHierarchy()) return;
    // Stays 1 for an object without an enabled graphic, so its alpha is the group alpha alone.
    float ownAlpha = 1;
    const Text* text = nullptr;
    for (auto& c : go->components()) {
        if (c->IsDestroying()) continue;
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled())
            alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
        if (auto* gr = dynamic_cast<const Graphic*>(c.get()); gr && gr->enabled()) {
            // With several enabled graphics on one object the last one sets the alpha, while the
            // text comes from the first Text.
            ownAlpha = gr->color().a;
            if (!text) text = dynamic_cast<const Text*>(gr);
        }
    }
    Rect r = CanvasUnits::BoundsOf(go->transform());
    nlohmann::json o = {{"path", go->path()},
                        {"active", go->activeInHierarchy()},
                        {"rect",
                         {{"x", Round2(r.x)},
                          {"y", Round2(r.y)},
                          {"width", Round2(r.width)},
                          {"height", Round2(r.height)}}},
                        {"alpha", Round2(alpha * ownAlpha)}};
    if (text) o["text"] = text->text();
    out.push_back(std::move(o));
    for (auto& ch : go->children()) Visit(ch.get(), alpha, out);
}

void VisitScene(const Scene* s, nlohmann::json& out) {
    // A null scene adds nothing, so Build can pass on what it gets without checking.
    if (!s) return;
    for (auto& root : s->rootObjects()) Visit(root.get(), 1, out);
}
}  // namespace

void UIDump::Install() {
    if (!sectionId) sectionId = StateDump::AddSection("scene", [] { return Build(); });
}

nlohmann::json UIDump::Build() {
    nlohmann::json out = nlohmann::json::array();
    // Remembers whether the build target was among the loaded scenes, so that its objects are not
    // listed twice.
    bool sawBuildTarget = false;
    Scene* target = SceneManager::CurrentBuildTarget();
    for (int i = 0; i < SceneManager::sceneCount(); ++i) {
        Scene* s = SceneManager::GetSceneAt(i);
        sawBuildTarget = sawBuildTarget || s == target;
        VisitScene(s, out);
    }
    // Objects made outside any loaded scene (tools, tests) live in the build target.
    if (!sawBuildTarget) VisitScene(target, out);
    VisitScene(SceneManager::DontDestroyScene(), out);
    return out;
}

}  // namespace engine
