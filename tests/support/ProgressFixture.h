/*
 * Gives each test of saved data its own temporary folder, a clock read from now, captured logs and
 * fake outside services. Tests build managers with Make, step them with Frames, and call Restart
 * to load in a second run what the first one wrote. Restart itself leaves the folder and the logs
 * in place; only TearDown deletes the folder.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/FileIo.h"
#include "engine/io/FileWriteQueue.h"
#include "platform/DeepLinkService.h"
#include "platform/LocalPlayerModelService.h"
#include "progress/SaveFailureLog.h"
#include "progress/SaveGameManager.h"
#include "support/FakeDeepLinkService.h"
#include "support/FakePlayerModelService.h"
#include "support/FakeRemoteConfigService.h"

// An empty data folder, a fixed wall clock, captured log lines and test doubles for the
// outside services; everything is torn down after each test.
class ProgressFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "fd-data-XXXXXX").string();
        // mkdtemp creates the folder and overwrites the six X characters in place, so it needs the
        // writable buffer of tmpl and not a literal.
        folder = mkdtemp(tmpl.data());
        engine::Application::SetPersistentDataPath(folder);
        // The clock reads now at each call, so a test moves time just by assigning to now.
        engine::WallClock::Set([this] { return now; });
        engine::Debug::SetSink([this](engine::LogType type, const std::string& line) {
            // Logged and the counters take the same mutex, so a line arriving from another thread
            // can't change a vector while it is being searched.
            std::lock_guard<std::mutex> lock(logMutex);
            logs.push_back(line);
            if (type == engine::LogType::Error) errors.push_back(line);
        });
        SaveFailureLog::ResetForTests();
        auto r = std::make_unique<FakeRemoteConfigService>();
        // Taken before the move gives ownership away. The fixture only borrows the fake, so
        // remote, like tune and links, must not be used once TearDown has reset the services.
        remote = r.get();
        RemoteConfigService::Install(std::move(r));
        auto p = std::make_unique<FakePlayerModelService>();
        tune = p.get();
        PlayerModelService::Install(std::move(p));
        auto l = std::make_unique<FakeDeepLinkService>();
        links = l.get();
        DeepLinkService::Install(std::move(l));
    }
    void TearDown() override {
        // Queued writes finish first, while the folder they go to still exists; remove_all comes
        // last for the same reason.
        engine::FileWriteQueue::Shared().Flush();
        engine::Engine::Shutdown();
        // These hooks are static, so one that a test left set would still act in the next test.
        engine::FileIo::SetInterruptBeforeRenameForTests(nullptr);
        engine::FileIo::SetWriteFaultForTests(nullptr);
        SaveGameManager::SetMatchCapture(nullptr);
        RemoteConfigService::Reset();
        PlayerModelService::Reset();
        DeepLinkService::Reset();
        engine::CommandLine::Clear();
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::WallClock::Reset();
        engine::Debug::SetSink(nullptr);
        std::filesystem::remove_all(folder);
    }

    // Puts the component on a new object of its own. The pointer is dead after Restart or
    // TearDown, which destroy the object.
    template <class T>
    T* Make(const char* name = "manager") {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame(dt);
    }
    std::string DataFile(const std::string& name) const { return folder + "/" + name; }
    void WriteRaw(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // when this returns. Earlier content is replaced, and binary mode keeps the bytes as
        // given.
        std::ofstream(DataFile(name), std::ios::binary) << bytes;
    }
    bool Logged(const std::string& text) {
        std::lock_guard<std::mutex> lock(logMutex);
        for (auto& l : logs)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // Error lines (they reach the log in release builds too) that contain every text.
    int CountErrors(std::initializer_list<std::string> texts) {
        std::lock_guard<std::mutex> lock(logMutex);
        int n = 0;
        for (auto& l : errors) {
            bool all = true;
            // For texts "save" and "disk", the line "save failed: disk full" counts and "save
            // failed" does not. An empty list counts every error line.
            for (auto& t : texts) all = all && l.find(t) != std::string::npos;
            n += all ? 1 : 0;
        }
        return n;
    }
    int CountLogged(const std::string& text) {
        std::lock_guard<std::mutex> lock(logMutex);
        int n = 0;
        // Compares whole lines, unlike Logged, which accepts a part of one.
        for (auto& l : logs) n += l == text ? 1 : 0;
        return n;
    }
    // Destroys every object, as a quit does, so the next Make starts a new run.
    void Restart() {
        engine::FileWriteQueue::Shared().Flush();
        engine::Engine::Shutdown();
    }

    std::string folder;
    int64_t now = 1800000000;
    FakeRemoteConfigService* remote = nullptr;
    FakePlayerModelService* tune = nullptr;
    FakeDeepLinkService* links = nullptr;
    std::mutex logMutex;
    std::vector<std::string> logs;
    std::vector<std::string> errors;
};
