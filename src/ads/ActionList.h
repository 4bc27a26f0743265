#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/MainThread.h"

// A one-shot list of actions: run once, in the order added, then emptied.
using ActionList = std::vector<std::function<void()>>;

// Empties the list first, so an action that adds to it starts a fresh list.
inline void RunOnce(ActionList& list) {
    ActionList run = std::move(list);
    list.clear();
    for (auto& fn : run)
        if (fn) fn();
}

// A network notice handler that brings `fn` to the main thread, where it runs only while
// the unit that made it (`alive`) still exists.
inline std::function<void()> OnMainThread(std::weak_ptr<bool> alive, std::function<void()> fn) {
    return [alive = std::move(alive), fn = std::move(fn)] {
        engine::MainThread::Post([alive, fn] {
            if (auto a = alive.lock(); a && *a) fn();
        });
    };
}
