// The remote settings document as the game takes it in: fetched from a file source by
// our remote configuration service (byte 0 even), or found as the cached last fetch in
// the data folder (odd); then read key by key against each value's range, and the read
// tables used: goals drawn, the version list asked.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "../FuzzSupport.h"
#include "core/GoalConfigs.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/FileWriteQueue.h"
#include "platform/LocalRemoteConfigService.h"
#include "progress/RemoteConfigManager.h"
#include "progress/UserDataManager.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (size < 1) return 0;
    const bool cached = data[0] & 1;
    const std::string_view doc = fuzz::AsText(data + 1, size - 1);
    const std::string& dir = fuzz::Scratch("remote");
    fuzz::Clear(dir);
    Application::SetPersistentDataPath(dir);
    LocalRemoteConfigService::Settings s;
    s.dataFolder = dir;
    if (cached) {
        fuzz::WriteFile(dir + "/" + LocalRemoteConfigService::kCacheFile, doc);
    } else {
        s.source = dir + "/fetched.json";
        fuzz::WriteFile(s.source, doc);
    }
    RemoteConfigService::Install(std::make_unique<LocalRemoteConfigService>(s));
    RemoteConfigManager* rc = GameObject::Create("remote")->AddComponent<RemoteConfigManager>();
    for (int i = 0; i < 5000 && !rc->IsDoneFetch(); ++i) {
        Engine::Frame(1 / 60.0);
        if (i > 3) std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    if (!rc->IsDoneFetch()) std::abort();  // a document must never hold the start up
    for (int level = 1; level <= 40; ++level) GoalConfigs::DrawGoal(rc->GoalConfigData(), level);
    (void)rc->ListVersionRecord().CheckForceUpdate(UserDataManager::APP_VERSION);
    (void)rc->DumpState().dump();
    FileWriteQueue::Shared().Flush();
    Engine::Shutdown();
    RemoteConfigService::Reset();
    return 0;
}
