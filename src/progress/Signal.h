#pragma once
#include <functional>
#include <map>

// A plain multicast event: handlers run in the order added; a handler may add or remove
// handlers while it runs (the call sees the list as it was).
template <class... Args>
class Signal {
  public:
    using Handler = std::function<void(Args...)>;
    int Add(Handler h) {
        handlers_[next_] = std::move(h);
        return next_++;
    }
    void Remove(int id) { handlers_.erase(id); }
    void Invoke(Args... args) const {
        auto copy = handlers_;
        for (auto& [id, h] : copy)
            if (h) h(args...);
    }
    size_t count() const { return handlers_.size(); }

  private:
    std::map<int, Handler> handlers_;
    int next_ = 1;
};
