#include "engine/ui/UIEvent.h"

#include <algorithm>

namespace engine {

int UIEvent::AddListener(Listener fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
}

void UIEvent::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void UIEvent::RemoveAllListeners() {
    listeners_.clear();
}

void UIEvent::Invoke() {
    // Snapshot, so listeners may add or remove listeners (or destroy the owner).
    std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot) {
        bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                      [&](const Entry& x) { return x.id == e.id; });
        if (stillThere && e.fn) e.fn();
    }
}

}  // namespace engine
