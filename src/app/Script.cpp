/*
 * Turns script text into a list of ScriptCommand values, or into one message naming what went
 * wrong. LoadScript reads a file into memory and hands the text to ParseScript, which cuts it into
 * lines and words and gives each line that has words to ParseLine. ParseLine finds the first word
 * in the command table and checks the rest by the kind listed there. Helpers that return a string
 * use "" for success, so a caller can pass their message straight up.
 */
#include "app/Script.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

#include "engine/core/Debug.h"

using namespace engine;

namespace {

using Kind = ScriptCommand::Kind;
// A window the desktop can open and the software renderer can draw.
constexpr long long kMinWindow = 64;
constexpr long long kMaxWindow = 8192;

// Far above any hand-written or recorded script; stops /dev/zero and the like.
constexpr size_t kMaxScriptBytes = 16u << 20;

// Outside text quoted in an error message, which goes to the terminal.
std::string Quoted(const std::string& s) {
    return "'" + Debug::EscapeControls(s) + "'";
}

// The kind picks the case in ParseLine, and the usage text is what a line with the wrong number of
// arguments gets back.
struct Syntax {
    Kind kind;
    const char* usage;
};

// Built on the first call and shared from then on. The lookup is exact, so "Wait" is unknown. A
// new command needs a row here, a case in ParseLine and one in ScriptRunner::Execute.
const std::map<std::string, Syntax>& Commands() {
    static const std::map<std::string, Syntax> c = {
        {"wait", {Kind::Wait, "wait S"}},
        {"frames", {Kind::Frames, "frames N"}},
        {"press", {Kind::Press, "press X Y [POINTER]"}},
        {"move", {Kind::Move, "move X Y [S] [POINTER]"}},
        {"release", {Kind::Release, "release [POINTER]"}},
        {"tap", {Kind::Tap, "tap X Y"}},
        {"key", {Kind::KeyBack, "key back"}},
        {"pause", {Kind::Pause, "pause"}},
        {"resume", {Kind::Resume, "resume"}},
        {"shot", {Kind::Shot, "shot FILE"}},
        {"dump", {Kind::Dump, "dump FILE"}},
        {"size", {Kind::Size, "size W H"}},
        {"quit", {Kind::Quit, "quit"}},
    };
    return c;
}

// The whole word must be used up: from_chars stops at the first character that doesn't fit, so
// "1.5s" fails the end test. It does accept "inf" and "nan", which isfinite turns away.
bool Number(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// As with Number, leftovers are refused, so "12.0" fails. A value too large for long long sets
// r.ec instead of wrapping.
bool Integer(const std::string& s, long long& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// Returns an error message, or "" with `cmd` filled.
std::string ParseLine(const std::vector<std::string>& w, ScriptCommand& cmd) {
    // w must hold at least one word; ParseScript skips empty lines before calling.
    auto it = Commands().find(w[0]);
    if (it == Commands().end()) return "unknown command " + Quoted(w[0]);
    cmd.kind = it->second.kind;
    const std::string usage = std::string("usage: ") + it->second.usage;
    // n counts the arguments without the command word, so w[1] to w[n] exist. Each case checks n
    // before it reads any of them.
    size_t n = w.size() - 1;
    auto number = [&](size_t i, double& out, const char* what) -> std::string {
        if (!Number(w[i], out)) return std::string(what) + " " + Quoted(w[i]) + " is not a number";
        return "";
    };
    // Runs only when the script names a pointer; otherwise cmd.pointer keeps its default of -1,
    // the mouse.
    auto pointer = [&](size_t i) -> std::string {
        long long p = 0;
        if (!Integer(w[i], p) || p < -1 || p > 63)
            return "pointer " + Quoted(w[i]) + " must be -1 (mouse) or a finger 0 to 63";
        cmd.pointer = static_cast<int>(p);
        return "";
    };
    // Reads w[1] and w[2], so the caller must have checked for two arguments. Any finite pair
    // passes, including points outside the canvas.
    auto position = [&]() -> std::string {
        double x = 0, y = 0;
        if (auto e = number(1, x, "x"); !e.empty()) return e;
        if (auto e = number(2, y, "y"); !e.empty()) return e;
        cmd.position = {static_cast<float>(x), static_cast<float>(y)};
        return "";
    };
    std::string err;
    switch (cmd.kind) {
        case Kind::Wait:
            if (n != 1) return usage;
            if (err = number(1, cmd.seconds, "seconds"); !err.empty()) return err;
            if (cmd.seconds < 0) return "seconds must not be negative";
            return "";
        case Kind::Frames: {
            long long f = 0;
            if (n != 1) return usage;
            // The upper bound also keeps the cast to int below from losing anything.
            if (!Integer(w[1], f) || f < 0 || f > 100000000)
                return "frames " + Quoted(w[1]) + " must be a whole number, 0 or more";
            cmd.frames = static_cast<int>(f);
            return "";
        }
        case Kind::Press:
            if (n != 2 && n != 3) return usage;
            if (err = position(); !err.empty()) return err;
            return n == 3 ? pointer(3) : "";
        case Kind::Move:
            // Arguments go by place, so a pointer can only follow a duration: "move 100 200 3"
            // takes three seconds with the mouse, while "move 100 200 0 3" moves finger 3 at once.
            if (n < 2 || n > 4) return usage;
            if (err = position(); !err.empty()) return err;
            if (n >= 3) {
                if (err = number(3, cmd.seconds, "seconds"); !err.empty()) return err;
                if (cmd.seconds < 0) return "seconds must not be negative";
            }
            return n == 4 ? pointer(4) : "";
        case Kind::Release:
            if (n > 1) return usage;
            return n == 1 ? pointer(1) : "";
        case Kind::Tap:
            if (n != 2) return usage;
            return position();
        case Kind::KeyBack:
            // A bare "key" stops at the count test, so w[1] is not read when it isn't there.
            if (n != 1 || w[1] != "back") return "only 'key back' is known";
            return "";
        case Kind::Shot:
        case Kind::Dump:
            if (n != 1) return usage;
            cmd.file = w[1];
            return "";
        case Kind::Size: {
            // Both values are checked before either is stored; px[0] is the width and px[1] the
            // height.
            long long px[2] = {};
            if (n != 2) return usage;
            for (int i = 0; i < 2; ++i)
                if (!Integer(w[i + 1], px[i]) || px[i] < kMinWindow || px[i] > kMaxWindow)
                    return "size '" + w[i + 1] + "' must be a whole number of pixels, " +
                           std::to_string(kMinWindow) + " to " + std::to_string(kMaxWindow);
            cmd.width = static_cast<int>(px[0]);
            cmd.height = static_cast<int>(px[1]);
            return "";
        }
        case Kind::Pause:
        case Kind::Resume:
        case Kind::Quit:
            return n == 0 ? "" : usage;
    }
    // Every case above returns, so only a kind without a case gets here.
    return usage;
}

}  // namespace

ScriptParseResult ParseScript(const std::string& text) {
    ScriptParseResult r;
    std::istringstream in(text);
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        // A '#' starts a comment even inside a word: "shot a#1.png" is read as "shot a".
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        // Splitting at white space also drops the carriage return of Windows line ends. It means a
        // file name can't contain spaces, as there is no quoting.
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // Blank and comment lines still advance the count, so the numbers in messages match the
        // file.
        if (w.empty()) continue;
        ScriptCommand cmd;
        cmd.line = line;
        if (std::string err = ParseLine(w, cmd); !err.empty()) {
            // Commands already parsed are dropped, so a bad script is never half run.
            r.commands.clear();
            r.error = "script:" + std::to_string(line) + ": " + err;
            return r;
        }
        r.commands.push_back(std::move(cmd));
    }
    return r;
}

ScriptParseResult LoadScript(const std::string& path) {
    ScriptParseResult r;
    auto fail = [&](const std::string& why) {
        r.error = "script: cannot read " + Debug::EscapeControls(path) + ": " + why;
        return r;
    };
    // Read errors count: a folder opens fine and must not pass as an empty script.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    std::string text;
    char buf[65536];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal cut the read short before any data came; this is no error, so read again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // close may change errno, so it is kept for the message first.
            int e = errno;
            ::close(fd);
            return fail(std::strerror(e));
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        // Tested after each block, so the text outgrows the limit by at most one buffer. Exactly
        // 16 MiB is still accepted.
        if (text.size() > kMaxScriptBytes) {
            ::close(fd);
            return fail("longer than " + std::to_string(kMaxScriptBytes >> 20) + " MiB");
        }
    }
    ::close(fd);
    return ParseScript(text);
}
