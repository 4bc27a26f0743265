#pragma once
#include <functional>
#include <sstream>
#include <string>

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// The engine's log. Messages below the filter level are dropped.
class Debug {
  public:
    static void Log(const std::string& msg);
    static void LogWarning(const std::string& msg);
    static void LogError(const std::string& msg);
    static void Write(LogType type, const std::string& msg);
    // Highest type that is still written (Log lets everything through).
    static inline LogType filterLogType = LogType::Log;
    // Tests capture lines here; nullptr restores stderr.
    static void SetSink(std::function<void(LogType, const std::string&)> sink);
    static void SetQuiet(bool quiet);
};

template <class... A>
std::string StrCat(const A&... a) {
    std::ostringstream os;
    (os << ... << a);
    return os.str();
}
