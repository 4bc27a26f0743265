/*
 * Queues scene loads and carries them out in ProcessLoads, so a request made in the middle of a
 * frame destroys nothing until then. A load looks up a registered builder by index, creates a
 * Scene, and runs the builder with that scene as the target for new root objects. Loaded scenes
 * are owned by one list, while two more are created on demand: one for objects that outlive scene
 * changes, one for objects made when no scene is active.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
struct Entry {
    std::string name;
    SceneManager::Builder builder;
};
struct PendingLoad {
    int index;
    bool additive;
    bool async;
    int frames = 0;
    std::shared_ptr<AsyncOperation> op;
};
std::map<int, Entry>& Registry() {
    static std::map<int, Entry> r;
    return r;
}
std::vector<std::unique_ptr<Scene>> loaded;
std::unique_ptr<Scene> dontDestroy;
std::unique_ptr<Scene> fallback;  // objects made before any scene exists (tests, tools)
// Plain pointers that own nothing: active points at a scene held in loaded, and building is set
// only while Build runs a builder.
Scene* active = nullptr;
Scene* building = nullptr;
std::vector<PendingLoad> pending;

void UnloadScene(Scene* s) {
    // DestroyTreeNow erases the object from the scene's root list, so the loop walks a copy of the
    // pointers.
    std::vector<GameObject*> roots;
    for (auto& r : s->rootObjects()) roots.push_back(r.get());
    for (GameObject* g : roots) World::DestroyTreeNow(g);
    s->isLoaded = false;
}

// An unregistered index still yields a scene, empty and named after the number, such as "Scene7".
// The previous build target is put back afterwards, so a nested build returns to the outer scene.
Scene* Build(int index) {
    auto it = Registry().find(index);
    auto scene = std::make_unique<Scene>();
    scene->buildIndex = index;
    scene->name = it != Registry().end() ? it->second.name : "Scene" + std::to_string(index);
    Scene* raw = scene.get();
    loaded.push_back(std::move(scene));
    Scene* prev = building;
    building = raw;
    if (it != Registry().end() && it->second.builder) it->second.builder(*raw);
    building = prev;
    raw->isLoaded = true;
    return raw;
}

void UnloadAllButSurvivors() {
    std::vector<std::unique_ptr<Scene>> old;
    // The scenes leave loaded before any callback runs, so lookups made from OnDisable or
    // OnDestroy no longer find them. The Scene objects live until this function returns, which
    // keeps active pointing at a real scene until it is cleared.
    old.swap(loaded);
    for (auto& s : old) UnloadScene(s.get());
    if (fallback) UnloadScene(fallback.get());
    active = nullptr;
}
}  // namespace

// Only root objects are held by a scene, so the call climbs to the root and moves the whole tree.
// Ownership is taken out before the erase, which would otherwise delete the object.
void Object::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    while (go->parent()) go = go->parent();
    Scene* dd = SceneManager::DontDestroyScene();
    if (go->scene() == dd) return;
    auto& from = go->scene()->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& u) { return u.get() == go; });
    if (it == from.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    dd->roots_.push_back(std::move(owned));
    World::SetScene(go, dd);
}

void SceneManager::RegisterScene(int index, const std::string& name, Builder builder) {
    Registry()[index] = {name, std::move(builder)};
}
bool SceneManager::HasScene(int index) {
    return Registry().count(index) > 0;
}
void SceneManager::ClearRegistry() {
    Registry().clear();
}

void SceneManager::LoadScene(int index) {
    pending.push_back({index, false, false, 0, std::make_shared<AsyncOperation>()});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index, bool additive) {
    auto op = std::make_shared<AsyncOperation>();
    pending.push_back({index, additive, true, 0, op});
    return op;
}

Scene* SceneManager::GetActiveScene() {
    return active;
}
Scene* SceneManager::GetSceneByBuildIndex(int index) {
    for (auto& s : loaded)
        if (s->buildIndex == index && s->isLoaded) return s.get();
    return nullptr;
}
int SceneManager::sceneCount() {
    return static_cast<int>(loaded.size());
}
Scene* SceneManager::GetSceneAt(int i) {
    return i >= 0 && i < sceneCount() ? loaded[i].get() : nullptr;
}

Scene* SceneManager::DontDestroyScene() {
    if (!dontDestroy) {
        dontDestroy = std::make_unique<Scene>();
        dontDestroy->name = "DontDestroyOnLoad";
        dontDestroy->buildIndex = -1;
        dontDestroy->isLoaded = true;
    }
    return dontDestroy.get();
}

Scene* SceneManager::CurrentBuildTarget() {
    if (building) return building;
    if (active) return active;
    if (!fallback) {
        fallback = std::make_unique<Scene>();
        fallback->name = "Untitled";
        fallback->isLoaded = true;
    }
    return fallback.get();
}

void SceneManager::ProcessLoads() {
    if (pending.empty()) return;
    std::vector<PendingLoad> work;
    // Loads requested by a builder or a completion callback land in the emptied queue and wait for
    // the next call.
    work.swap(pending);
    for (auto& p : work) {
        // With three frames per load, the first two calls report progress 0.3 and 0.6, and the
        // third builds the scene.
        if (p.async && p.frames + 1 < kFramesPerAsyncLoad) {
            ++p.frames;
            p.op->progress = 0.9f * p.frames / kFramesPerAsyncLoad;
            pending.push_back(p);
            continue;
        }
        if (!p.additive) UnloadAllButSurvivors();
        Scene* s = Build(p.index);
        // An additive load becomes the active scene only when there is none.
        if (!active || !p.additive) active = s;
        p.op->progress = 1;
        p.op->isDone = true;
        if (p.op->completed) p.op->completed();
    }
}

void SceneManager::UnloadAll() {
    pending.clear();
    UnloadAllButSurvivors();
    loaded.clear();
    if (dontDestroy) UnloadScene(dontDestroy.get());
    // With active already null, root objects created by the survivors' destroy callbacks go to the
    // fallback scene, so it is emptied a second time.
    if (fallback) UnloadScene(fallback.get());
    dontDestroy.reset();
    fallback.reset();
}

}  // namespace engine
