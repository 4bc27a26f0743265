/*
 * Lets ads tests decide when time passes, when the network answers and when remote values arrive.
 * SetUp installs the fake services, Boot creates the managers and the ad schedule on top of them,
 * RemoteDone releases the held fetch, and NetworkUp finishes the network's start and waits for the
 * first ad requests. From there a test runs frames and plays the network's part through the ad
 * objects. The raw pointers refer to objects owned by the installed services or the engine, so
 * they must not be used after TearDown.
 */
#pragma once
// The ad schedule and its units on a scripted network, with the managers they lean on
// (remote settings, profile, analytics, a match controller and the popup layer), an
// empty data folder and a wall clock the test moves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdConst.h"
#include "ads/AdManager.h"
#include "ads/AdManagers.h"
#include "ads/BannerAdManager.h"
#include "ads/InterstitialAdManager.h"
#include "ads/RewardedAdManager.h"
#include "content/PopupLayer.h"
#include "core/InGameState.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "progress/RemoteConfigManager.h"
#include "progress/UserDataManager.h"
#include "services/AnalyticManager.h"
#include "support/AdTestServices.h"
#include "support/FakeRemoteConfigService.h"
#include "support/RecordingAnalyticsService.h"
#include "support/ScriptedAdNetwork.h"
#include "ui/PopupManager.h"

using AdKind = ScriptedAdNetwork::Kind;

class AdsTest : public ::testing::Test {
  public:
    // Twenty frames make one second of game time.
    static constexpr double kDt = 0.05;

  protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "fd-ads-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so it needs a writable buffer; the
        // template cannot be a constant.
        folder = mkdtemp(tmpl.data());
        engine::Application::SetPersistentDataPath(folder);
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // The clock reads the field on each call, so a test moves the time by assigning now. The
        // capture of the fixture is why TearDown resets the clock.
        engine::WallClock::Set([this] { return now; });
        engine::Debug::SetQuiet(true);
        auto r = std::make_unique<FakeRemoteConfigService>();
        // Taken before the move below hands ownership to RemoteConfigService.
        remote = r.get();
        remote->holdFetch = true;  // the test says when the remote values are in
        RemoteConfigService::Install(std::move(r));
        services.Install();
        // Install is what fills both fields, so they are copied only after it.
        net = services.net;
        analytics = services.analytics;
    }
    void TearDown() override {
        // Queued writes are finished while the folder still exists.
        engine::FileWriteQueue::Shared().Flush();
        // The managers go down before the fake services are removed, so one that calls a service
        // on its way out still finds it.
        engine::Engine::Shutdown();
        services.Remove();
        RemoteConfigService::Reset();
        // A test may have cut the connection, and the setting is static.
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::WallClock::Reset();
        engine::Debug::SetQuiet(false);
        std::filesystem::remove_all(folder);
    }

    // Everything up, with `storedMoves` lifetime moves in the profile.
    void Boot(int storedMoves, bool withMatch = true) {
        auto* a = engine::GameObject::Create("AnalyticManager")->AddComponent<AnalyticManager>();
        a->Initialization();
        rc = engine::GameObject::Create("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
        user = engine::GameObject::Create("UserDataManager")->AddComponent<UserDataManager>();
        // Set before the ad managers exist, so they find the count in place from their first
        // frame.
        user->DataModel()->moveCountTotal = storedMoves;
        // Without a match, game stays null and this fixture builds no popup layer.
        if (withMatch) MakeMatch();
        CreateAdManagers(nullptr);
        ads = AdManager::instance;
        Frames(2);  // every Start
    }
    void MakeMatch() {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        engine::GameObject* layer = engine::GameObject::Create("PopupLayer", canvas->transform());
        layer->transform()->StretchToParent();
        PopupLayer::Build(layer->transform());
        game = engine::GameObject::Create("InGameState")->AddComponent<InGameState>();
    }
    // The remote values arrive (or the fetch fails, leaving the defaults in force).
    void RemoteDone(bool fetched = true) {
        // The manager has to ask before the fetch can be completed. The loop gives it up to 20
        // frames, one second, and then goes on either way.
        for (int i = 0; i < 20 && remote->fetchCalls == 0; ++i) Frames(1);
        remote->nextStatus = fetched ? LastFetchStatus::Success : LastFetchStatus::Failure;
        remote->CompleteFetch();
        Frames(2);
    }
    // The network finishes its start and the units are asked for ads (2 s apart).
    void NetworkUp() {
        net->FinishInit();
        Frames(2);
        // Three units asked 2 s apart take their turns at about 0, 2 and 4 s, so 4.2 s also covers
        // the last one.
        Run(4.2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame(kDt);
    }
    void Run(double seconds) {
        // The margin absorbs rounding in the summed steps: 0.6 s should be 12 frames, but a sum
        // that ends just below 0.6 would add a thirteenth.
        for (double t = 0; t < seconds - 1e-9; t += kDt) engine::Engine::Frame(kDt);
    }
    ScriptedAdNetwork::Ad* Interstitial() const { return net->Latest(AdKind::Interstitial); }
    ScriptedAdNetwork::Ad* Rewarded() const { return net->Latest(AdKind::Rewarded); }
    ScriptedAdNetwork::Ad* Banner() const { return net->Latest(AdKind::Banner); }
    // A forced ad with the loaded interstitial, from the request to the open notice.
    void ShowForced(const std::string& reason, std::function<void()> callback) {
        ads->ShowForceAd(1, reason, std::move(callback));
        // The ad does not open on the request itself; 12 frames pass before the test plays the
        // network's open notice. An interstitial must have been requested by then, as the next
        // line uses it directly.
        Run(0.6);
        Interstitial()->Opens();
        Frames(1);
    }
    int CountEvents(const std::string& name, const std::string& key = "",
                    const std::string& value = "") const {
        // An empty key counts the events by name alone; with a key, only those whose value for it
        // equals the given one.
        return services.CountEvents(name, key, value);
    }
    bool PopupOpen(PUType type) const {
        // Also false when no popup manager is alive, so a test booted without a match can ask too.
        return PopupManager::IsAlive() && PopupManager::instance->GetActive(type) != nullptr;
    }

    AdTestServices services;
    std::string folder;
    int64_t now = 1800000000;
    FakeRemoteConfigService* remote = nullptr;
    ScriptedAdNetwork* net = nullptr;
    std::shared_ptr<RecordingAnalyticsService> analytics;
    RemoteConfigManager* rc = nullptr;
    UserDataManager* user = nullptr;
    InGameState* game = nullptr;
    AdManager* ads = nullptr;
};
