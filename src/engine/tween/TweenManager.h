#pragma once
#include <cstdint>

#include "engine/tween/TweenCore.h"

namespace engine {

namespace tween_detail {

// Owns the pool of tween records and runs the live ones in the engine's tween phase.
// Records are recycled, never freed, so a frame in which nothing new starts allocates
// nothing. A record killed while callbacks run is recycled only once they have returned.
class TweenManager {
  public:
    // A fresh record, alive and playing, in the update list.
    static Core* Create(Kind kind);
    // Ends a record; fireOnKill false ends it silently (its target is gone).
    static void Kill(Core* t, bool fireOnKill);
    // Takes a record out of the update list: a sequence drives it from now on.
    static void Detach(Core* t);
    // Marks a record started or resumed now: inside the tween phase it waits for the next.
    static void Hold(Core* t);
    static void Update();
    // Kills everything silently (engine shutdown).
    static void Reset();
    static void Reserve(int capacity);

    // Every live top-level record (not nested in a sequence), in start order.
    template <class F>
    static void ForEachTopLevel(F&& f);
    static int ActiveCount();

    // Keeps recycling away while callbacks may still run on the records.
    struct Busy {
        Busy();
        ~Busy();
    };

  private:
    static Core** ActiveData(int& n);
};

template <class F>
void TweenManager::ForEachTopLevel(F&& f) {
    Busy busy;
    int n = 0;
    ActiveData(n);  // tweens started by the callbacks below are left alone
    for (int i = 0; i < n; ++i) {
        int now = 0;
        Core** list = ActiveData(now);  // callbacks may have grown (moved) the list
        if (Core* t = list[i]; t && t->alive) f(t);
    }
}

// Runs a callback slot of a record. The function is moved out while it runs, so a
// callback that replaces or kills its own tween does not destroy the running closure.
// Returns false when the record was killed or reused meanwhile.
bool Fire(Core& t, std::function<void()> Core::*slot);

}  // namespace tween_detail

}  // namespace engine
