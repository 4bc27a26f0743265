/*
 * Checks how the attribution and social helpers start their services. The fixture installs local
 * services that count starts, initialisations and activations, and each test then adds a helper
 * component to a game object and reads those counts back. Attribution starts as soon as its object
 * becomes active, while social activation has to wait for a frame the first time.
 */
#include <cstdlib>
#include <fstream>

#include "engine/core/MainThread.h"
#include "platform/LocalAttributionService.h"
#include "platform/LocalSocialService.h"
#include "services/AdjustAnalytics.h"
#include "services/AdjustConfig.h"
#include "services/FacebookManager.h"
#include "support/AnalyticsTestSupport.h"

using namespace engine;

class StartHelpers : public AnalyticsTest {
  protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        attribution = std::make_shared<LocalAttributionService>(nullptr);
        AttributionServices::Install(attribution);
        social = std::make_shared<LocalSocialService>(nullptr);
        SocialServices::Install(social);
        // A token left in the developer's shell would override the one from the settings file, so
        // it is cleared on both sides of each test.
        unsetenv(AdjustConfig::kTokenVariable);
    }
    void TearDown() override {
        // Installed services are global; they are taken out before the base fixture is torn down.
        AttributionServices::Install(nullptr);
        SocialServices::Install(nullptr);
        unsetenv(AdjustConfig::kTokenVariable);
        AnalyticsTest::TearDown();
    }
    // Built inactive so the settings are in place before the creation step.
    AdjustAnalytics* MakeAdjust(AttributionLogLevel level, bool withSettings = true) {
        auto* go = GameObject::Create("Adjust");
        // On an active object the creation step would run inside AddComponent, before the settings
        // could be filled in. SetActive(true) below triggers it instead.
        go->SetActive(false);
        if (withSettings) {
            auto* cfg = go->AddComponent<AdjustConfig>();
            cfg->appToken = "tok3n";
            cfg->logLevel = level;
            cfg->sendInBackground = true;
        }
        auto* a = go->AddComponent<AdjustAnalytics>();
        go->SetActive(true);
        return a;
    }
    std::shared_ptr<LocalAttributionService> attribution;
    std::shared_ptr<LocalSocialService> social;
};

TEST_F(StartHelpers, AttributionStartsInProductionWithItsSettings) {
    auto* a = MakeAdjust(AttributionLogLevel::Warn);
    EXPECT_TRUE(a->started());
    ASSERT_EQ(attribution->startCount(), 1);
    const auto& c = *attribution->lastConfig();
    EXPECT_EQ(c.appToken, "tok3n");
    EXPECT_EQ(c.environment, AttributionEnvironment::Production);
    EXPECT_EQ(c.logLevel, AttributionLogLevel::Warn);
    // Allowed only for the Suppress level; the next test covers that side.
    EXPECT_FALSE(c.allowSuppressLogLevel);
    EXPECT_TRUE(c.sendInBackground);
    EXPECT_TRUE(Logged("Attribution environment: production"));
}

TEST_F(StartHelpers, TheSilentLevelIsAllowedOnlyWhenChosen) {
    MakeAdjust(AttributionLogLevel::Suppress);
    EXPECT_TRUE(attribution->lastConfig()->allowSuppressLogLevel);
}

TEST_F(StartHelpers, AttributionWithoutSettingsLogsAnErrorAndStaysOff) {
    // The level argument is unused here, because no settings component is added to carry it.
    auto* a = MakeAdjust(AttributionLogLevel::Info, false);
    EXPECT_FALSE(a->started());
    EXPECT_EQ(attribution->startCount(), 0);
    EXPECT_TRUE(Logged("attribution settings are missing"));
}

TEST_F(StartHelpers, SettingsComeFromTheFileAndTheTokenFromTheEnvironment) {
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the file is complete before
    // LoadSettings reads it.
    std::ofstream(dir / AdjustConfig::kSettingsFile)
        << R"({"appToken":"fromfile","logLevel":"Verbose","eventBuffering":true})";
    auto* go = GameObject::Create("cfg");
    auto* cfg = go->AddComponent<AdjustConfig>();
    cfg->LoadSettings(dir.string());
    EXPECT_EQ(cfg->appToken, "fromfile");
    EXPECT_EQ(cfg->logLevel, AttributionLogLevel::Verbose);
    EXPECT_TRUE(cfg->eventBuffering);
    EXPECT_TRUE(cfg->launchDeferredDeeplink);  // default kept
    setenv(AdjustConfig::kTokenVariable, "fromenv", 1);
    // The same file is loaded again: the environment now wins, and "fromfile" gives way to
    // "fromenv".
    cfg->LoadSettings(dir.string());
    EXPECT_EQ(cfg->appToken, "fromenv");
}

TEST_F(StartHelpers, SocialInitialisesThenReportsActivation) {
    GameObject::Create("Facebook")->AddComponent<FacebookManager>();
    EXPECT_EQ(social->initCount(), 1);
    EXPECT_EQ(social->activationCount(), 0) << "not before initialisation completes";
    // Initialisation completes during this frame, and its completion reports the activation.
    Engine::Frame(1.0 / 60);
    EXPECT_TRUE(social->IsInitialized());
    EXPECT_EQ(social->activationCount(), 1);

    // Already initialised (the next scene's copy): activation at once, no second init.
    GameObject::Create("Facebook2")->AddComponent<FacebookManager>();
    EXPECT_EQ(social->initCount(), 1);
    EXPECT_EQ(social->activationCount(), 2);
}
