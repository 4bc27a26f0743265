#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The deep-link service: raises its link-received event with the link's URL, on the
// main thread.
class DeepLinkService {
  public:
    using Handler = std::function<void(const std::string& url)>;
    virtual ~DeepLinkService() = default;
    virtual int SubscribeLinkReceived(Handler handler) = 0;
    virtual void Unsubscribe(int id) = 0;

    // The service in use: the one installed, or our local one, which carries the link
    // given with --link URL.
    static DeepLinkService& Current();
    static void Install(std::unique_ptr<DeepLinkService> service);
    static void Reset();
};

// Ours: a link that arrives before anyone listens (the launch link) waits for the first
// subscriber; later links go to every subscriber. Delivery is always on a later
// main-thread turn, never inside the call that caused it.
class LocalDeepLinkService : public DeepLinkService {
  public:
    explicit LocalDeepLinkService(std::optional<std::string> launchLink = std::nullopt);
    ~LocalDeepLinkService() override;
    int SubscribeLinkReceived(Handler handler) override;
    void Unsubscribe(int id) override;
    // A link arriving while the game runs (tests, or a platform hand-over).
    void ReceiveLink(const std::string& url);

  private:
    void Deliver(const std::string& url);

    std::map<int, Handler> handlers_;
    std::vector<std::string> held_;
    int nextId_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
