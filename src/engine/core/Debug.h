#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// The engine's log. Messages below the filter level are dropped. Every message is one
// line: control characters inside it (many messages carry outside text: links, file
// names, server answers) are written as escapes, so no text can forge or split a line or
// drive the terminal.
class Debug {
  public:
    static void Log(const std::string& msg);
    static void LogWarning(const std::string& msg);
    static void LogError(const std::string& msg);
    static void Write(LogType type, const std::string& msg);
    // Highest type that is still written (Log lets everything through).
    static inline LogType filterLogType = LogType::Log;
    // Tests capture lines here (already escaped); nullptr restores stderr.
    static void SetSink(std::function<void(LogType, const std::string&)> sink);
    static void SetQuiet(bool quiet);
    // The text with C0 controls, DEL and the C1 controls written as \n, \r, \t, \xHH or
    // \u00HH; everything else, also other UTF-8, is kept as it is.
    static std::string EscapeControls(std::string_view text);
};

template <class... A>
std::string StrCat(const A&... a) {
    std::ostringstream os;
    (os << ... << a);
    return os.str();
}

}  // namespace engine
