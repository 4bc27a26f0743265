/*
 * Keeps link handlers by id and calls them synchronously from Raise.
 */
#pragma once
#include <map>
#include <string>

#include "platform/DeepLinkService.h"

// Test double: raises the event at once, on the calling thread.
class FakeDeepLinkService : public DeepLinkService {
  public:
    int SubscribeLinkReceived(Handler handler) override {
        handlers_[nextId_] = std::move(handler);
        return nextId_++;
    }
    void Unsubscribe(int id) override { handlers_.erase(id); }
    void Raise(const std::string& url) {
        // Iterates over a copy, so a handler may subscribe or unsubscribe while it runs; one
        // removed midway still gets this link.
        auto copy = handlers_;
        for (auto& [id, h] : copy) h(url);
    }
    size_t subscriberCount() const { return handlers_.size(); }

  private:
    std::map<int, Handler> handlers_;
    int nextId_ = 1;
};
