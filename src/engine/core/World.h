#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Object;
class GameObject;
class Behaviour;
class Component;

// Engine internals: the lifecycle bookkeeping behind GameObject and Behaviour.
class World {
  public:
    static void OnComponentAttached(GameObject* go, Component* c);
    static void SetBehaviourEnabled(Behaviour* b, bool v);
    static void PropagateActive(GameObject* root, bool nowActive);
    static void RequestDestroy(Object* obj);

    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void RunDestroys();
    static void BroadcastPause(bool paused);
    // Destroys a tree now, calling OnDisable/OnDestroy; used by scene unloads.
    static void DestroyTreeNow(GameObject* go);
    static size_t liveBehaviourCount();
    static void SetScene(GameObject* root, class Scene* s);

  private:
    static void Enable(Behaviour* b);
    static void Disable(Behaviour* b);
    static void Awake(Behaviour* b);
    static void CallDestroyCallbacks(GameObject* go);
    static void MarkDead(GameObject* go);
    static void Compact();
};

}  // namespace engine
