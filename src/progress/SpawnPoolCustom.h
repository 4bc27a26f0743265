#pragma once
#include <type_traits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/RectTransform.h"
#include "progress/PoolElem.h"

// Hands out copies of a template and takes them back when they are deactivated. The
// template is a factory (our engine's prefabs are factories: a component cannot be copied
// generically). Elements are never destroyed; the oldest idle one is reused first.
// Spawning an element that is already in the queue once allocates nothing.
template <class T>
class SpawnPoolCustom {
    static_assert(std::is_base_of_v<PoolElem, T>, "pooled components derive from PoolElem");

  public:
    SpawnPoolCustom() = default;
    SpawnPoolCustom(const SpawnPoolCustom&) = delete;
    SpawnPoolCustom& operator=(const SpawnPoolCustom&) = delete;
    // Elements still out keep running but no longer come back here.
    ~SpawnPoolCustom() {
        for (auto& w : made_)
            if (T* e = w.get(); e && e->pool_ == this) {
                e->despawnAction = nullptr;
                e->pool_ = nullptr;
            }
    }

    void Init(engine::PrefabOf<T> _source, int _preload, engine::Transform* parent) {
        source = std::move(_source);
        Preload(_preload, parent);
    }

    void Preload(int total, engine::Transform* parent) {
        for (int i = 0; i < total; ++i)
            if (T* e = Make(parent)) DesSpawn(e);
    }

    // The oldest idle element (or a new one), under parent at world position pos with
    // world rotation rotation, active.
    T* Spawn(engine::Transform* parent, engine::Vector3 pos, engine::Quaternion rotation) {
        T* e = TakeIdle();
        if (!e) {
            e = Make(parent);
            if (!e) return nullptr;
        }
        e->idle_ = false;
        e->pool_ = this;
        // Two raw pointers fit std::function's own buffer: no allocation per spawn.
        e->despawnAction = [this, e] { DesSpawn(e); };
        engine::RectTransform* t = e->transform();
        t->SetParent(parent, false);
        t->SetPosition(pos);
        engine::RectTransform* p = t->parent();
        t->SetLocalRotationZ(rotation.zDeg - (p ? p->worldRotationZ() : 0.0f));
        e->gameObject()->SetActive(true);
        return e;
    }

    // Queues the element and deactivates it. An element already idle is not queued again,
    // so its own deactivation (which calls back here) counts once.
    void DesSpawn(T* au) {
        if (!au || au->idle_) return;
        au->idle_ = true;
        au->pool_ = this;
        Push(au);
        au->gameObject()->SetActive(false);
    }

    // Idle elements still alive (one destroyed with its scene drops out).
    int idleCount() const {
        int n = 0;
        for (int i = 0; i < count_; ++i)
            if (T* e = queue_Remain[(head_ + i) % queue_Remain.size()].get(); e && e->pool_ == this)
                ++n;
        return n;
    }
    int createdCount() const { return static_cast<int>(made_.size()); }

    engine::PrefabOf<T> source;

  private:
    T* Make(engine::Transform* parent) {
        T* e = engine::Instantiate(source, parent);
        if (!e) {
            engine::Debug::LogError("SpawnPoolCustom: the template built nothing");
            return nullptr;
        }
        made_.emplace_back(e);
        return e;
    }

    // queue_Remain: a ring of idle elements, oldest first; it grows only when more
    // elements are idle at once than ever before.
    void Push(T* e) {
        if (count_ == static_cast<int>(queue_Remain.size())) {
            std::vector<engine::Weak<T>> grown;
            grown.reserve(queue_Remain.empty() ? 4 : queue_Remain.size() * 2);
            for (int i = 0; i < count_; ++i)
                grown.push_back(queue_Remain[(head_ + i) % queue_Remain.size()]);
            grown.resize(grown.capacity());
            queue_Remain.swap(grown);
            head_ = 0;
        }
        queue_Remain[(head_ + count_) % queue_Remain.size()] = engine::Weak<T>(e);
        ++count_;
    }

    T* TakeIdle() {
        while (count_ > 0) {
            engine::Weak<T>& slot = queue_Remain[head_];
            T* e = slot.get();
            slot.reset();
            head_ = (head_ + 1) % static_cast<int>(queue_Remain.size());
            --count_;
            // Elements destroyed with their scene are skipped; an element re-taken by
            // another pool since it was queued here belongs there now.
            if (e && e->idle_ && e->pool_ == this) return e;
        }
        return nullptr;
    }

    std::vector<engine::Weak<T>> queue_Remain;
    int head_ = 0;
    int count_ = 0;
    std::vector<engine::Weak<T>> made_;
};
