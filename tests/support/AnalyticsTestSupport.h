/*
 * Fixture that runs AnalyticManager against recorded surroundings. SetUp points the data path, the
 * log sink, the analytics service and the wall clock at test-owned replacements, so what the
 * manager writes, logs and sends can be inspected afterwards. A test calls MakeManager, changes
 * facts as it goes, then checks service and Logged. The replacements are global, so TearDown has
 * to undo each of them before the next test.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "platform/InstallId.h"
#include "services/AnalyticManager.h"
#include "support/RecordingAnalyticsService.h"

// A fresh data folder, a captured log and a recording analytics service per test.
class AnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id plus test name keeps parallel test processes apart; remove_all clears what an
        // earlier run with the same id may have left.
        dir = std::filesystem::temp_directory_path() /
              ("fd_analytics_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        engine::Debug::SetSink([this](engine::LogType t, const std::string& m) {
            log.push_back({t, m});
        });
        service = std::make_shared<RecordingAnalyticsService>();
        AnalyticsServices::Install(service);
        // A fixed clock makes time-dependent results repeatable.
        engine::WallClock::Set([] { return int64_t{1798000000}; });
    }
    void TearDown() override {
        // Goes first, while the service, clock and sink are still installed, so that anything done
        // during shutdown is still recorded.
        engine::Engine::Shutdown();
        AnalyticsServices::Install(nullptr);
        engine::WallClock::Reset();
        // The sink captures this, so it must be gone before the fixture is destroyed.
        engine::Debug::SetSink(nullptr);
        std::filesystem::remove_all(dir);
    }

    // A manager that reads the given facts instead of the game's managers.
    AnalyticManager* MakeManager(AnalyticFacts facts = {}) {
        auto* go = engine::GameObject::Create("AnalyticManager");
        auto* m = go->AddComponent<AnalyticManager>();
        // Reads the member on each call, not the parameter of the same name, so a test can change
        // facts after creation. Managers made by one test share that member, and a second call
        // replaces the facts of the first.
        m->readFacts = [this] { return this->facts; };
        this->facts = facts;
        return m;
    }

    // Case-sensitive substring search over the captured lines; the log type is ignored.
    bool Logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.second.find(part) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path dir;
    std::vector<std::pair<engine::LogType, std::string>> log;
    std::shared_ptr<RecordingAnalyticsService> service;
    AnalyticFacts facts;
};
