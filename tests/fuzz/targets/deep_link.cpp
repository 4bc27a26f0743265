// A received deep link: read for its type, value, campaign and ad group, and cut for the
// analytics event. The first line of the input is also tried as a parameter key.
#include <string>

#include "../FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "progress/RemoteConfigManager.h"
#include "services/AnalyticManager.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static RemoteConfigManager* rc =
        GameObject::Create("remote")->AddComponent<RemoteConfigManager>();
    const std::string url(fuzz::AsText(data, size));
    DynamicLinkInfo info = rc->ProcessDynamicLink(url);
    (void)AnalyticManager::CutLink(info.url);
    const size_t nl = url.find('\n');
    if (nl != std::string::npos)
        (void)RemoteConfigManager::GetParamVal(url.substr(nl + 1), url.substr(0, nl));
    return 0;
}
