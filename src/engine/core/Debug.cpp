/*
 * Filters log messages by severity, escapes their control characters and passes them to one
 * destination: the installed sink if there is one, otherwise stderr. Log, LogWarning and LogError
 * all go through Write, which holds a mutex while delivering, so messages from several threads do
 * not interleave. Escaping line breaks also keeps each message on a single line.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <mutex>

namespace engine {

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

constexpr char kHex[] = "0123456789abcdef";

// Takes an unsigned char because bytes of 0x80 and above would be negative in a signed char and
// pass the < 0x20 test, escaping ordinary UTF-8 text.
bool IsC0OrDel(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}
// U+0080..U+009F in UTF-8: 0xC2 followed by 0x80..0x9F.
bool IsC1At(std::string_view s, size_t i) {
    return static_cast<unsigned char>(s[i]) == 0xc2 && i + 1 < s.size() &&
           static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
           static_cast<unsigned char>(s[i + 1]) <= 0x9f;
}
bool NeedsEscape(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i)
        if (IsC0OrDel(static_cast<unsigned char>(s[i])) || IsC1At(s, i)) return true;
    return false;
}
}  // namespace

std::string Debug::EscapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (IsC0OrDel(c)) {
            out += "\\x";
            // High four bits, then low four: the escape byte 0x1b is written as \x1b.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else if (IsC1At(text, i)) {
            unsigned char code = static_cast<unsigned char>(text[++i]);
            out += "\\u00";
            out += kHex[code >> 4];
            out += kHex[code & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

static bool Passes(LogType t) {
    // With the filter at Exception everything passes, and an exception passes under any filter.
    // Otherwise the enum values are compared, so a type passes when its value is no higher than
    // the filter's.
    if (Debug::filterLogType == LogType::Exception) return true;
    if (t == LogType::Exception) return true;
    return static_cast<int>(t) <= static_cast<int>(Debug::filterLogType);
}

void Debug::Write(LogType type, const std::string& raw) {
    if (!Passes(type)) return;
    // Escaped here, once, so that no caller can forget it; clean messages are not copied.
    std::string escaped;
    const bool dirty = NeedsEscape(raw);
    if (dirty) escaped = EscapeControls(raw);
    const std::string& msg = dirty ? escaped : raw;
    std::lock_guard<std::mutex> lock(LogMutex());
    if (Sink()) {
        // The mutex is held during this call and is not recursive, so a sink must not log or call
        // SetSink itself.
        Sink()(type, msg);
        return;
    }
    // Quiet silences only stderr; an installed sink has already had the message.
    if (Quiet()) return;
    const char* tag = type == LogType::Error ? "error" : type == LogType::Warning ? "warn" : "log";
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(msg.size()), msg.data());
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
    // Taking the same mutex means a sink is never replaced while Write is running it.
    std::lock_guard<std::mutex> lock(LogMutex());
    Sink() = std::move(sink);
}
void Debug::SetQuiet(bool q) {
    Quiet() = q;
}

}  // namespace engine
