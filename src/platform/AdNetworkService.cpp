/*
 * Holds the process-wide ad network service and ad presenter in function-local statics. An empty
 * service slot is filled with a LocalAdNetwork on demand, while the presenter may stay null.
 */
#include "platform/AdNetworkService.h"

#include "engine/core/Application.h"
#include "platform/AdPresenter.h"
#include "platform/LocalAdNetwork.h"

using namespace engine;

namespace {
std::unique_ptr<AdNetworkService>& Slot() {
    static std::unique_ptr<AdNetworkService> s;
    return s;
}
std::shared_ptr<AdPresenter>& PresenterSlot() {
    static std::shared_ptr<AdPresenter> p;
    return p;
}
}  // namespace

AdNetworkService& AdNetworkService::Current() {
    auto& s = Slot();
    if (!s)
        s = std::make_unique<LocalAdNetwork>(
            LocalAdNetworkSettings::Load(Application::persistentDataPath()));
    return *s;
}

void AdNetworkService::Install(std::unique_ptr<AdNetworkService> service) {
    // The previous service is destroyed here, so a reference from Current() must not be kept
    // across Install or Reset.
    Slot() = std::move(service);
}

void AdNetworkService::Reset() {
    Slot().reset();
}

AdPresenter* AdPresenter::Current() {
    return PresenterSlot().get();
}

void AdPresenter::Install(std::shared_ptr<AdPresenter> presenter) {
    PresenterSlot() = std::move(presenter);
}
