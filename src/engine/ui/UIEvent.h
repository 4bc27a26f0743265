#pragma once
#include <functional>
#include <vector>

namespace engine {

// A list of listeners fired together (a button's onClick). Listeners added while it
// fires run from the next time; removed ones stop at once.
class UIEvent {
  public:
    using Listener = std::function<void()>;
    // Returns an id for RemoveListener.
    int AddListener(Listener fn);
    void RemoveListener(int id);
    void RemoveAllListeners();
    void Invoke();
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

  private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
