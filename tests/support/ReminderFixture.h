#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "RecordingNotificationService.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/FileWriteQueue.h"
#include "reminders/LocalNotificationManager.h"

// POSIX zone rules, so no zone database is needed.
inline constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
inline constexpr const char* kUtc = "UTC0";

// Pins the time zone for one test and puts the old one back.
class PinnedZone {
  public:
    explicit PinnedZone(const char* zone) {
        if (const char* tz = std::getenv("TZ")) old_ = tz;
        Set(zone);
    }
    ~PinnedZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void Set(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

  private:
    std::optional<std::string> old_;
};

// The UTC instant of a local wall-clock time in the pinned zone.
inline int64_t LocalAt(int year, int month, int day, int hour, int minute, int second = 0) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&tm));
}

// Local wall-clock text of an instant, "2027-03-14 09:37:00".
inline std::string LocalText(int64_t utc) {
    std::time_t t = static_cast<std::time_t>(utc);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// An empty data folder, a wall clock the test moves, a pinned zone, captured log lines and
// a recording notification service.
class ReminderFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "fd-reminders-XXXXXX").string();
        folder = mkdtemp(tmpl.data());
        engine::Application::SetPersistentDataPath(folder);
        engine::WallClock::Set([this] { return now; });
        engine::Debug::filterLogType =
            engine::LogType::Log;  // a whole-game run may have narrowed it
        engine::Debug::SetSink([this](engine::LogType, const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            logs.push_back(line);
        });
        service = std::make_shared<RecordingNotificationService>();
        NotificationServices::Install(service);
    }
    void TearDown() override {
        engine::FileWriteQueue::Shared().Flush();
        engine::Engine::SetApplicationPause(false);
        engine::Engine::Shutdown();
        engine::Application::ClearQuit();
        NotificationServices::Install(nullptr);
        engine::WallClock::Reset();
        engine::Debug::SetSink(nullptr);
        std::filesystem::remove_all(folder);
    }

    LocalNotificationManager* MakeManager() {
        return engine::GameObject::Create("LocalNotificationManager")
            ->AddComponent<LocalNotificationManager>();
    }
    // The player leaves at `when` and comes back at once.
    void LeaveAt(int64_t when) {
        now = when;
        engine::Engine::SetApplicationPause(true);
        engine::Engine::SetApplicationPause(false);
    }
    std::string DataFile(const std::string& name) const { return folder + "/" + name; }
    std::string Read(const std::string& name) const {
        std::ifstream in(DataFile(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool Logged(const std::string& text) {
        std::lock_guard<std::mutex> lock(logMutex);
        for (auto& l : logs)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    PinnedZone zone{kBerlin};
    std::string folder;
    int64_t now = 0;
    std::shared_ptr<RecordingNotificationService> service;
    std::mutex logMutex;
    std::vector<std::string> logs;
};
