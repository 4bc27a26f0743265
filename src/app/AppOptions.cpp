/*
 * Turns the program's arguments into an AppOptions, driven by a single table of flags that also
 * supplies the help text. ParseAppOptions splits an argument into name and value, finds the table
 * row and lets that row's `apply` check and store the value; the first error ends the parse. An
 * accepted flag is also appended to `given`, which RunAppWith copies into CommandLine, so a row
 * may check a value and store nothing itself. The renderer choice stands apart because it also
 * weighs an environment variable, after parsing is done.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <sstream>

#include "devtools/DevTabs.h"
#include "engine/core/Debug.h"
#include "platform/LocalAdNetworkSettings.h"
#include "platform/LocalStoreReview.h"
#include "sim/SimCommand.h"

using namespace engine;

namespace {

// Decides how ParseAppOptions treats a value: None refuses one, Required fails without one,
// Optional accepts its absence and hands `apply` an empty string.
enum class Arg { None, Required, Optional };

// One row of the flag table. `name` is stored without the leading dashes, and `valueName` is ""
// rather than null for a flag without a value, because AppUsage reads its first character.
struct Flag {
    const char* name;
    Arg arg;
    const char* valueName;
    const char* help;
    // Checks and stores the value; returns an error text or "".
    std::function<std::string(AppOptions&, const std::string&)> apply;
};

// Succeeds only when the whole text is one number: from_chars skips no leading blanks and takes no
// plus sign, so " 5" and "+5" fail, and a number too big for long long comes back as an error
// code. `out` may be written even on failure, so test the result first.
bool ParseInt(const std::string& s, long long& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    // Comparing `ptr` with the end refuses trailing text: "540px" reads 540 but stops at the 'p'.
    return !s.empty() && r.ec == std::errc() && r.ptr == end;
}

// Follows the same whole-text rule as ParseInt. from_chars also reads "inf" and "nan", which the
// isfinite test turns away, so range checks in the callers see ordinary numbers only.
bool ParseDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return !s.empty() && r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// Returns the tail of an error message; ParseAppOptions puts the flag and its value in front. Only
// emptiness is checked, not whether the file exists or can be written.
std::string Path(std::optional<std::string>& slot, const std::string& v) {
    if (v.empty()) return "needs a file name";
    slot = v;
    return "";
}

// An empty value gets here through the '=' form: "--data-dir=" ends as "--data-dir '' needs a
// folder", and the slot stays unset.
std::string Folder(std::optional<std::string>& slot, const std::string& v) {
    if (v.empty()) return "needs a folder";
    slot = v;
    return "";
}

// Flags other systems act on: the app only records them (in `given`).
std::string Accept(AppOptions&, const std::string&) {
    // The empty string means accepted, after which ParseAppOptions records the flag.
    return "";
}

// Built once, on the first call, and constant from then on, so the row pointers FindFlag returns
// stay valid for the rest of the run. The order of the rows is their order in the help.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"headless", Arg::None, "", "no window: offscreen video, software renderer, silent audio",
         [](AppOptions& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"renderer", Arg::Required, "MODE",
         "which renderer draws the window: auto (the default: software where the only OpenGL "
         "is a software one), accelerated or software (also FD_RENDERER)",
         [](AppOptions& o, const std::string& v) -> std::string {
             // The result is stored before it is tested; a bad mode leaves the option empty, and
             // the error text then ends the parse.
             o.renderer = ParseRendererMode(v);
             return o.renderer ? "" : "wants auto, accelerated or software";
         }},
        {"size", Arg::Required, "WxH", "window size in pixels (default 540x960)",
         [](AppOptions& o, const std::string& v) -> std::string {
             auto x = v.find('x');
             long long w = 0, h = 0;
             // The test for a missing 'x' comes first, so the halves are cut only at a real
             // separator. With "540x960x2" the second half is "960x2", which ParseInt refuses.
             if (x == std::string::npos || !ParseInt(v.substr(0, x), w) ||
                 !ParseInt(v.substr(x + 1), h))
                 return "wants WIDTHxHEIGHT, like 540x960";
             // The range is checked while the sides are still long long, so the casts to int below
             // cannot cut anything off.
             if (w < 16 || h < 16 || w > 16384 || h > 16384)
                 return "each side must be 16 to 16384 pixels";
             o.width = static_cast<int>(w);
             o.height = static_cast<int>(h);
             return "";
         }},
        {"data-dir", Arg::Required, "DIR",
         "folder for save files (default: the per-user data folder)",
         [](AppOptions& o, const std::string& v) { return Folder(o.dataDir, v); }},
        {"assets", Arg::Required, "DIR",
         "the game's data and art (also FD_ASSETS; default: found from the program)",
         [](AppOptions& o, const std::string& v) { return Folder(o.assets, v); }},
        {"seed", Arg::Required, "N", "seed of the random generator, so a run can be repeated",
         [](AppOptions& o, const std::string& v) -> std::string {
             long long n = 0;
             // The upper limit is the largest uint32_t, so the cast keeps the number as typed.
             // "--seed -1" reaches this test too, since a single dash does not mark a flag.
             if (!ParseInt(v, n) || n < 0 || n > 4294967295LL)
                 return "wants a whole number from 0 to 4294967295";
             o.seed = static_cast<uint32_t>(n);
             return "";
         }},
        {"fixed-dt", Arg::Required, "S", "advance game and real time by S seconds every frame",
         [](AppOptions& o, const std::string& v) -> std::string {
             double d = 0;
             // Zero must stay out: RunAppWith passes 0 to FrameClock when no fixed step was given.
             if (!ParseDouble(v, d) || d <= 0 || d > 1)
                 return "wants seconds above 0 and at most 1, like 0.016";
             o.fixedDt = d;
             return "";
         }},
        {"clock", Arg::Required, "S",
         "with --fixed-dt, the run's clock starts at S seconds since 1970 (seeded runs: "
         "2026-01-01 by default)",
         [](AppOptions& o, const std::string& v) -> std::string {
             long long n = 0;
             if (!ParseInt(v, n) || n < 0 || n > 253402300799LL)
                 return "wants seconds since 1970, up to the year 9999";
             // RunAppWith reads this only when a fixed frame time is set, and there it takes
             // precedence over the start date of a seeded run.
             o.clock = n;
             return "";
         }},
        {"frames", Arg::Required, "N", "quit after N frames",
         [](AppOptions& o, const std::string& v) -> std::string {
             long long n = 0;
             // The upper limit keeps the count within int. RunAppWith numbers frames from 1, so a
             // value of 1 quits after the first frame.
             if (!ParseInt(v, n) || n < 1 || n > 100000000)
                 return "wants a whole number of at least 1";
             o.frames = static_cast<int>(n);
             return "";
         }},
        {"screenshot", Arg::Required, "FILE",
         "write a PNG of the last frame when the program quits",
         [](AppOptions& o, const std::string& v) { return Path(o.screenshot, v); }},
        {"script", Arg::Required, "FILE", "run a script of input commands (see below)",
         [](AppOptions& o, const std::string& v) { return Path(o.script, v); }},
        {"dump-state", Arg::Required, "FILE", "write the game state as JSON when the program quits",
         [](AppOptions& o, const std::string& v) { return Path(o.dumpState, v); }},
        {"remote-config", Arg::Required, "SOURCE", "take the remote settings from SOURCE", Accept},
        {"remote-config-interval", Arg::Required, "S",
         "minimum seconds between two remote-setting fetches (default 0)",
         [](AppOptions&, const std::string& v) -> std::string {
             // The number is only checked here and then dropped; the text itself travels on in
             // `given`.
             double d = 0;
             return ParseDouble(v, d) && d >= 0 ? "" : "wants seconds, 0 or more";
         }},
        {"player-model-delay", Arg::Required, "S",
         "seconds the player-modelling service takes to answer (default 1)",
         [](AppOptions&, const std::string& v) -> std::string {
             double d = 0;
             return ParseDouble(v, d) && d >= 0 ? "" : "wants seconds, 0 or more";
         }},
        {"link", Arg::Required, "URL", "start as if opened through this deep link", Accept},
        {"autoplay", Arg::None, "",
         "let the game place pieces by itself (and close or watch its ads)", Accept},
        {"ads", Arg::Required, "KEY=VALUE,...",
         "settings of the local ad network: fill, latency, init, video, close, refresh, error, "
         "offlineError, seed, leaveApp",
         [](AppOptions&, const std::string& v) -> std::string {
             // A throwaway settings object: ApplyList runs here just for its error text, so a bad
             // pair stops the program at the command line.
             LocalAdNetworkSettings s;
             return v.empty() ? "needs KEY=VALUE pairs" : s.ApplyList(v);
         }},
        {"analytics-report", Arg::Optional, "[DIR]",
         "print a report of the analytics events recorded in DIR (default: the data folder) and "
         "quit",
         Accept},
        {"reminders", Arg::Optional, "[DIR]",
         "list the reminders scheduled in DIR (default: the data folder) and quit", Accept},
        {"stats", Arg::Optional, "[DIR]",
         "print the player's statistics from the profile in DIR (default: the data folder) and "
         "quit",
         Accept},
        {"font", Arg::Required, "FILE",
         "draw text with this font file instead of the installed face",
         [](AppOptions&, const std::string& v) -> std::string {
             return v.empty() ? "needs a font file" : "";
         }},
        {"offline", Arg::None, "", "behave as if there were no network",
         [](AppOptions& o, const std::string&) {
             o.offline = true;
             return std::string();
         }},
        {"store-review", Arg::Required, "MODE",
         "the store review card: dialog (ours, the default), or answer at once with success, "
         "cancel or error",
         [](AppOptions&, const std::string& v) -> std::string {
             // Only the name is checked; the mode found is not kept in the options.
             return LocalStoreReview::ModeFromName(v) ? ""
                                                      : "wants dialog, success, cancel or error";
         }},
        {"dev", Arg::None, "", "developer overlay (F1 shows and hides it)",
         [](AppOptions& o, const std::string&) {
             o.dev = true;
             return std::string();
         }},
        {"dev-tab", Arg::Required, "TAB",
         "open the developer overlay at start on TAB (settings, profile, difficulty, ads, "
         "analytics, inspector, frames, report, tests)",
         [](AppOptions& o, const std::string& v) -> std::string {
             // RunAppWith dereferences the result of DevTabFromName without a test, so an unknown
             // name has to be refused here.
             if (!IsDevTabName(v)) return "is not a tab of the developer overlay";
             // Asking for a tab implies the overlay; without this a build with NDEBUG would create
             // none and the tab would be ignored.
             o.dev = true;
             o.devTab = v;
             return "";
         }},
        {"simulate", Arg::None, "",
         "balancing simulator: play the match rules headless and write a CSV and plots",
         [](AppOptions& o, const std::string&) {
             // RunAppWith acts on this once the assets are located and before any window or SDL
             // setup.
             o.simulate = true;
             return std::string();
         }},
        {"matches", Arg::Required, "N",
         "simulated matches per level, table and player (default 100)",
         [](AppOptions& o, const std::string& v) -> std::string {
             long long n = 0;
             if (!ParseInt(v, n) || n < 1 || n > 1000000)
                 return "wants a whole number from 1 to 1000000";
             o.simMatches = static_cast<int>(n);
             return "";
         }},
        {"levels", Arg::Required, "A-B", "levels to simulate, both included (default 1-30)",
         [](AppOptions& o, const std::string& v) -> std::string {
             auto range = ParseLevelRange(v);
             if (!range) return "wants levels like 1-30 or 12, counted from 1";
             o.simFirstLevel = range->first;
             o.simLastLevel = range->second;
             return "";
         }},
        {"out", Arg::Required, "DIR",
         "folder for the simulator's CSV and plots (default simulation)",
         [](AppOptions& o, const std::string& v) -> std::string {
             if (v.empty()) return "needs a folder";
             o.simOut = v;
             return "";
         }},
        {"endless", Arg::None, "",
         "with --simulate: ignore the goals and play every match until no piece fits",
         [](AppOptions& o, const std::string&) {
             // Only SimPlanFrom reads this, so without --simulate it changes nothing.
             o.simEndless = true;
             return std::string();
         }},
        {"help", Arg::None, "", "show this help",
         [](AppOptions& o, const std::string&) {
             // Parsing goes on after this flag, and RunAppWith looks at errors first: "--help
             // --nonsense" prints the error and exits with 2.
             o.help = true;
             return std::string();
         }},
    };
    return flags;
}

// Matches the exact, case-sensitive name and returns null for an unknown one. The first of two
// rows with the same name would win.
const Flag* FindFlag(const std::string& name) {
    for (const Flag& f : Flags())
        if (name == f.name) return &f;
    return nullptr;
}

}  // namespace

// The flag beats the environment variable, which beats Auto. A bad flag has already ended the
// parse, while a bad variable only produces a warning; `warning` may be null, and the fallback is
// then silent.
RendererMode ChosenRendererMode(const AppOptions& o, const char* fdRenderer, std::string* warning) {
    if (o.renderer) return *o.renderer;
    // A variable that is unset and one that is set but empty count the same: automatic choice, no
    // warning.
    if (!fdRenderer || !*fdRenderer) return RendererMode::Auto;
    if (auto mode = ParseRendererMode(fdRenderer)) return *mode;
    if (warning)
        *warning = "FD_RENDERER='" + Debug::EscapeControls(fdRenderer) +
                   "' is not auto, accelerated or software; choosing by itself";
    return RendererMode::Auto;
}

// Accepts "--name=value" and "--name value". On an error the options applied so far are still in
// the result, so callers check ok() before using them. When a flag with a stored value is
// repeated, the later value replaces the earlier one, while `given` keeps both in order.
AppOptionsResult ParseAppOptions(const std::vector<std::string>& args) {
    AppOptionsResult r;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The size check refuses a bare "--".
        if (a.rfind("--", 0) != 0 || a.size() == 2) {
            r.error = "unexpected argument '" + Debug::EscapeControls(a) + "'";
            return r;
        }
        std::string name = a.substr(2);
        std::optional<std::string> value;
        if (auto eq = name.find('='); eq != std::string::npos) {
            // Splits at the first '=', so "--ads=fill=1,seed=2" yields the name "ads" and the
            // value "fill=1,seed=2". The value is copied before the name is cut, because the cut
            // removes it.
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const Flag* f = FindFlag(name);
        if (!f) {
            r.error = "unknown flag '--" + Debug::EscapeControls(name) + "'";
            return r;
        }
        // Tests whether a value was given, not whether it has text, so "--headless=" is refused
        // like "--headless=1".
        if (f->arg == Arg::None && value) {
            r.error = "--" + name + " takes no value";
            return r;
        }
        if (!value && f->arg != Arg::None) {
            // The next argument is the value unless it starts with two dashes: in "--stats
            // --offline" the first flag gets none. A value that does start that way needs the '='
            // form.
            bool nextIsValue = i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0;
            if (nextIsValue) {
                // Stepping `i` consumes the argument, so the loop does not read it again as a
                // flag.
                value = args[++i];
            } else if (f->arg == Arg::Required) {
                r.error = "--" + name + " needs a value (" + f->valueName + ")";
                return r;
            }
        }
        // A missing value and an empty one both reach `apply` as "". An error is joined to the
        // flag and the quoted value: "--size 5x5" gives "--size '5x5' each side must be 16 to
        // 16384 pixels".
        if (std::string err = f->apply(r.options, value.value_or("")); !err.empty()) {
            r.error = "--" + name + " " +
                      (value ? "'" + Debug::EscapeControls(*value) + "' " : std::string()) + err;
            return r;
        }
        // Reached only after `apply` accepted the value, so `given` holds no refused flag.
        r.options.given.emplace_back(name, value.value_or(""));
    }
    return r;
}

// The flag part follows the table, so a new row shows up by itself; the script commands are fixed
// text and must be kept in step by hand.
std::string AppUsage() {
    std::ostringstream os;
    os << "Usage: flitterdell [flags]\n\nFlags:\n";
    for (const Flag& f : Flags()) {
        std::string left =
            std::string("--") + f.name + (f.valueName[0] ? std::string(" ") + f.valueName : "");
        // Help starts 26 characters after the indent: "--size WxH" is 10 long and gets 16 blanks.
        // Longer entries, such as "--remote-config-interval S" with exactly 26, get one blank, and
        // the test also keeps the unsigned subtraction from wrapping.
        os << "  " << left << std::string(left.size() < 26 ? 26 - left.size() : 1, ' ') << f.help
           << "\n";
    }
    os << "\nScript commands, one a line ('#' starts a comment). X and Y are canvas units of the\n"
          "1080x1920 reference, from the left and top edges; POINTER is -1 (mouse, the default) or "
          "a\n"
          "finger 0, 1, ...:\n"
          "  wait S                  run frames for S seconds of game time\n"
          "  frames N                run N frames\n"
          "  press X Y [POINTER]     put a pointer down\n"
          "  move X Y [S] [POINTER]  move it there over S seconds, a step a frame\n"
          "  release [POINTER]       lift it where it is\n"
          "  tap X Y                 press and release\n"
          "  key back                the back key\n"
          "  pause | resume          send the game to the background and back\n"
          "  shot FILE               PNG of the last frame\n"
          "  dump FILE               the game state as JSON\n"
          "  size W H                resize the window to W x H pixels\n"
          "  quit                    end the run\n";
    return os.str();
}
