#pragma once
#include <cstddef>
#include <vector>

class Object;
class GameObject;
class MonoBehaviour;
class Component;

// Engine internals: the lifecycle bookkeeping behind GameObject and MonoBehaviour.
class World {
  public:
    static void OnComponentAttached(GameObject* go, Component* c);
    static void SetBehaviourEnabled(MonoBehaviour* b, bool v);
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
    static void Enable(MonoBehaviour* b);
    static void Disable(MonoBehaviour* b);
    static void Awake(MonoBehaviour* b);
    static void CallDestroyCallbacks(GameObject* go);
    static void MarkDead(GameObject* go);
    static void Compact();
};
