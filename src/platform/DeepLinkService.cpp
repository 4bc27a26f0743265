/*
 * Holds the deep-link service in use and implements the local one. Links go through Deliver, which
 * posts them to the main thread; links that come while nobody is subscribed wait in held_ until
 * the first subscription.
 */
#include "platform/DeepLinkService.h"

#include "engine/core/CommandLine.h"
#include "engine/core/MainThread.h"

using namespace engine;

namespace {
std::unique_ptr<DeepLinkService>& Slot() {
    static std::unique_ptr<DeepLinkService> s;
    return s;
}
}  // namespace

DeepLinkService& DeepLinkService::Current() {
    auto& s = Slot();
    if (!s) {
        auto link = CommandLine::Value("link");
        // An empty --link value counts as no link, so subscribers do not get an empty URL.
        if (link && link->empty()) link.reset();
        s = std::make_unique<LocalDeepLinkService>(link);
    }
    return *s;
}
void DeepLinkService::Install(std::unique_ptr<DeepLinkService> service) {
    Slot() = std::move(service);
}
void DeepLinkService::Reset() {
    Slot().reset();
}

LocalDeepLinkService::LocalDeepLinkService(std::optional<std::string> launchLink) {
    if (launchLink) held_.push_back(*launchLink);
}

LocalDeepLinkService::~LocalDeepLinkService() {
    *alive_ = false;
}

int LocalDeepLinkService::SubscribeLinkReceived(Handler handler) {
    int id = nextId_++;
    handlers_[id] = std::move(handler);
    std::vector<std::string> waiting;
    // Swapping empties held_, so a second subscriber does not cause the same links to be delivered
    // again.
    waiting.swap(held_);
    for (auto& url : waiting) Deliver(url);
    return id;
}

void LocalDeepLinkService::Unsubscribe(int id) {
    handlers_.erase(id);
}

void LocalDeepLinkService::ReceiveLink(const std::string& url) {
    if (handlers_.empty()) {
        held_.push_back(url);
        return;
    }
    Deliver(url);
}

void LocalDeepLinkService::Deliver(const std::string& url) {
    std::weak_ptr<bool> alive = alive_;
    MainThread::Post([this, alive, url] {
        // The service may be gone by the time this task runs, so the flag is checked before any
        // member is touched.
        auto a = alive.lock();
        if (!a || !*a) return;
        // A handler may subscribe or unsubscribe while it runs, which would change the map under
        // the loop. A handler removed during the round is still called in it.
        auto copy = handlers_;
        for (auto& [id, h] : copy) h(url);
    });
}
