/*
 * Pins down the command line: ParseAppOptions turns a list of arguments into typed options plus a
 * list of the flags given, or into an error text when an argument is bad. The tests go from
 * defaults through accepted spellings to rejected input, then check how ChosenRendererMode weighs
 * the flag against the environment, and end with the help text. They share no state, and the
 * environment value is passed in as an argument, so no test sets a real variable.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"

namespace {
// errorPart is a fragment the message must contain, so the wording around it can change without
// breaking the case.
struct BadCase {
    std::vector<std::string> args;
    const char* errorPart;
};
}  // namespace

TEST(AppOptions, DefaultsWithoutFlags) {
    auto r = ParseAppOptions({});
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.width, 540);
    EXPECT_EQ(r.options.height, 960);
    // Asks whether each option holds a value, not what the value is.
    EXPECT_FALSE(r.options.seed || r.options.fixedDt || r.options.frames || r.options.script);
}

TEST(AppOptions, EveryFlagIsReadInBothSpellings) {
    // Values come either as the next argument or joined by '='. The link holds a second '=', so
    // only the first may split it. --analytics-report is followed by --font, which must be read as
    // the next flag and not as the report folder.
    auto r = ParseAppOptions({"--headless",  "--size",
                              "720x1280",    "--data-dir=/tmp/fd",
                              "--seed",      "4294967295",
                              "--fixed-dt",  "0.02",
                              "--frames=30", "--screenshot",
                              "a.png",       "--script",
                              "s.txt",       "--dump-state",
                              "d.json",      "--remote-config",
                              "rc.json",     "--link=flitterdell://x?type=ads",
                              "--autoplay",  "--analytics-report",
                              "--font",      "f.ttf",
                              "--offline",   "--renderer=software"});
    ASSERT_TRUE(r.ok()) << r.error;
    const AppOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.dataDir, "/tmp/fd");
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_DOUBLE_EQ(*o.fixedDt, 0.02);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.dumpState, "d.json");
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(o.renderer, engine::RendererMode::Software);
    // Everything given is passed on for other systems to read.
    auto value = [&](const std::string& flag) -> std::optional<std::string> {
        for (auto& [f, v] : o.given)
            if (f == flag) return v;
        // Keeps a flag that was not given (nullopt) apart from one given without a value (an empty
        // string).
        return std::nullopt;
    };
    EXPECT_EQ(value("remote-config"), "rc.json");
    EXPECT_EQ(value("link"), "flitterdell://x?type=ads");
    EXPECT_EQ(value("autoplay"), "");
    EXPECT_EQ(value("analytics-report"), "");  // its folder is optional
    EXPECT_EQ(value("font"), "f.ttf");
    EXPECT_EQ(value("seed"), "4294967295");
    // One entry per flag, so a separate value such as 720x1280 does not count as an entry.
    EXPECT_EQ(o.given.size(), 16u);
}

TEST(AppOptions, AssetsFolderIsKept) {
    auto r = ParseAppOptions({"--assets", "/opt/fd/assets"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.assets, "/opt/fd/assets");
}

TEST(AppOptions, OptionalValueIsTakenWhenGiven) {
    auto r = ParseAppOptions({"--analytics-report", "out/reports", "--headless"});
    ASSERT_TRUE(r.ok());
    // The folder is stored with its flag, and --headless after it is still read as a flag.
    EXPECT_EQ(r.options.given[0],
              (std::pair<std::string, std::string>{"analytics-report", "out/reports"}));
    EXPECT_TRUE(r.options.headless);
}

TEST(AppOptions, BadValuesAndUnknownFlagsAreErrors) {
    // A following flag does not fill in for a missing value, so --size --headless fails on --size,
    // while -540x960 is taken as the value and fails on its range. 4294967296 is one past the
    // largest seed, and nan needs care because ordered comparisons with it are false.
    const BadCase cases[] = {
        {{"--fly"}, "unknown flag '--fly'"},
        {{"-h"}, "unexpected argument '-h'"},
        {{"level3"}, "unexpected argument"},
        {{"--"}, "unexpected argument"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "--headless"}, "--size needs a value"},
        {{"--size", "540"}, "WIDTHxHEIGHT"},
        {{"--size", "540x"}, "WIDTHxHEIGHT"},
        {{"--size", "x960"}, "WIDTHxHEIGHT"},
        {{"--size", "540x960x2"}, "WIDTHxHEIGHT"},
        {{"--size", "0x960"}, "16 to 16384"},
        {{"--size", "-540x960"}, "16 to 16384"},
        {{"--seed", "-1"}, "--seed '-1'"},
        {{"--seed", "4294967296"}, "0 to 4294967295"},
        {{"--seed", "12abc"}, "whole number"},
        {{"--fixed-dt", "0"}, "above 0"},
        {{"--fixed-dt", "-0.1"}, "above 0"},
        {{"--fixed-dt", "nan"}, "above 0"},
        {{"--fixed-dt", "2"}, "at most 1"},
        {{"--frames", "0"}, "at least 1"},
        {{"--frames", "1.5"}, "whole number"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--screenshot="}, "needs a file name"},
        {{"--font="}, "needs a font file"},
        {{"--data-dir="}, "needs a folder"},
        {{"--assets="}, "needs a folder"},
        {{"--assets"}, "--assets needs a value (DIR)"},
        {{"--renderer", "gpu"}, "wants auto, accelerated or software"},
        {{"--renderer="}, "wants auto, accelerated or software"},
        // Outside text in the message cannot start a line of its own.
        {{"--frames", "3\n[error] forged"}, "--frames '3\\n[error] forged' wants"},
        {{"--fly\x1b[2J"}, "unknown flag '--fly\\x1b[2J'"},
        {{"\rlevel"}, "unexpected argument '\\rlevel'"},
    };
    for (const auto& c : cases) {
        auto r = ParseAppOptions(c.args);
        // Names the row in a failure; it reads args[0], so each row needs at least one argument.
        std::string shown = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        // Ends the test when bad input is accepted; a wrong message below only marks its row and
        // the loop goes on.
        ASSERT_FALSE(r.ok()) << shown;
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << shown << " -> " << r.error;
    }
}

// --renderer first, then FD_RENDERER, then auto; a meaningless FD_RENDERER is named, not taken.
TEST(AppOptions, RendererModeFromFlagThenEnvironment) {
    using engine::RendererMode;
    // A null env means the variable is unset and an empty one that it is blank; neither warns. The
    // software flag beside 'gpu' expects no warning either, because the flag has already settled
    // the mode.
    struct Case {
        std::vector<std::string> args;
        const char* env;
        RendererMode mode;
        bool warns;
    } cases[] = {
        {{}, nullptr, RendererMode::Auto, false},
        {{}, "", RendererMode::Auto, false},
        {{}, "software", RendererMode::Software, false},
        {{}, "Accelerated", RendererMode::Accelerated, false},
        {{}, "gpu", RendererMode::Auto, true},
        {{"--renderer", "accelerated"}, "software", RendererMode::Accelerated, false},
        {{"--renderer", "auto"}, "software", RendererMode::Auto, false},
        {{"--renderer", "software"}, "gpu", RendererMode::Software, false},
    };
    for (const Case& c : cases) {
        auto r = ParseAppOptions(c.args);
        ASSERT_TRUE(r.ok()) << r.error;
        // Fresh for each row, so the warning from the 'gpu' row cannot spill into the next.
        std::string warning;
        EXPECT_EQ(ChosenRendererMode(r.options, c.env, &warning), c.mode) << (c.env ? c.env : "-");
        EXPECT_EQ(!warning.empty(), c.warns) << warning;
        if (c.warns) {
            EXPECT_NE(warning.find("FD_RENDERER='gpu'"), std::string::npos) << warning;
        }
    }
}

TEST(AppOptions, UsageListsEveryFlagAndTheScriptCommands) {
    std::string u = AppUsage();
    // Flags are looked up with their value placeholders, so changing WxH or dropping the brackets
    // of [DIR] in the help fails here too.
    for (const char* flag :
         {"--headless", "--size WxH", "--data-dir DIR", "--seed N", "--fixed-dt S", "--frames N",
          "--screenshot FILE", "--script FILE", "--dump-state FILE", "--remote-config SOURCE",
          "--assets DIR", "--link URL", "--autoplay", "--analytics-report [DIR]", "--font FILE",
          "--offline", "--renderer MODE", "--help"})
        EXPECT_NE(u.find(flag), std::string::npos) << flag;
    for (const char* cmd :
         {"wait S", "frames N", "press X Y", "move X Y [S] [POINTER]", "release [POINTER]",
          "tap X Y", "key back", "pause", "resume", "shot FILE", "dump FILE", "quit"})
        EXPECT_NE(u.find(cmd), std::string::npos) << cmd;
}
