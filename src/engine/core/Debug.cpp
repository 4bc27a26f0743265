#include "engine/core/Debug.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
std::function<void(LogType, const std::string&)>& Sink() {
    static std::function<void(LogType, const std::string&)> s;
    return s;
}
bool& Quiet() {
    static bool q = false;
    return q;
}
}  // namespace

static bool Passes(LogType t) {
    if (Debug::filterLogType == LogType::Exception) return true;
    if (t == LogType::Exception) return true;
    return static_cast<int>(t) <= static_cast<int>(Debug::filterLogType);
}

void Debug::Write(LogType type, const std::string& msg) {
    if (!Passes(type)) return;
    std::lock_guard<std::mutex> lock(LogMutex());
    if (Sink()) {
        Sink()(type, msg);
        return;
    }
    if (Quiet()) return;
    const char* tag = type == LogType::Error ? "error" : type == LogType::Warning ? "warn" : "log";
    std::fprintf(stderr, "[%s] %s\n", tag, msg.c_str());
}

void Debug::Log(const std::string& msg) {
    Write(LogType::Log, msg);
}
void Debug::LogWarning(const std::string& msg) {
    Write(LogType::Warning, msg);
}
void Debug::LogError(const std::string& msg) {
    Write(LogType::Error, msg);
}
void Debug::SetSink(std::function<void(LogType, const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(LogMutex());
    Sink() = std::move(sink);
}
void Debug::SetQuiet(bool q) {
    Quiet() = q;
}
