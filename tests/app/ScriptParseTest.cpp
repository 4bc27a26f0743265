/*
 * Feeds script text and script files to the parser and checks the commands or the one error that
 * comes back. ParseScript turns text into a list of commands, each with its kind, its arguments
 * and its source line; LoadScript starts from a path and adds the errors of reading it. Either way
 * a failure comes with an empty list, so a faulty script leaves no commands to run. Messages start
 * with "script:", followed by the line number where a line is to blame.
 */
#include <gtest/gtest.h>

#include "app/Script.h"

using namespace engine;

using Kind = ScriptCommand::Kind;

TEST(ScriptParse, ReadsEveryCommandWithCommentsAndBlankLines) {
    auto r = ParseScript(
        "# a drag across the board\n"
        "\n"
        "wait 0.5\n"
        "frames 3   # settle\n"
        "press 540 1500\n"
        "press 100.5 200 1\n"
        "move 540 900\n"
        "move 540 900 0.25\n"
        "move 1 2 0.5 1\n"
        "release\n"
        "release 1\n"
        "tap 10 20\n"
        "key back\n"
        "pause\n"
        "resume\n"
        "shot out/a.png\n"
        "dump out/a.json\n"
        "size 900 700\n"
        "quit\n");
    ASSERT_TRUE(r.ok()) << r.error;
    // Nineteen lines give seventeen commands, as the comment line and the blank one produce
    // nothing.
    ASSERT_EQ(r.commands.size(), 17u);
    const auto& c = r.commands;
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 0.5);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, Kind::Frames);
    EXPECT_EQ(c[1].frames, 3);
    EXPECT_EQ(c[2].kind, Kind::Press);
    EXPECT_EQ(c[2].position, Vector2(540, 1500));
    EXPECT_EQ(c[2].pointer, -1);
    EXPECT_EQ(c[3].position, Vector2(100.5f, 200));
    EXPECT_EQ(c[3].pointer, 1);
    EXPECT_EQ(c[4].kind, Kind::Move);
    EXPECT_DOUBLE_EQ(c[4].seconds, 0);
    EXPECT_DOUBLE_EQ(c[5].seconds, 0.25);
    // The third number of a move is its time, so a pointer can be given only after a time: "0.25"
    // leaves the pointer at -1, and "0.5 1" sets both.
    EXPECT_EQ(c[5].pointer, -1);
    EXPECT_EQ(c[6].pointer, 1);
    EXPECT_EQ(c[7].kind, Kind::Release);
    EXPECT_EQ(c[8].pointer, 1);
    EXPECT_EQ(c[9].kind, Kind::Tap);
    EXPECT_EQ(c[10].kind, Kind::KeyBack);
    EXPECT_EQ(c[11].kind, Kind::Pause);
    EXPECT_EQ(c[12].kind, Kind::Resume);
    EXPECT_EQ(c[13].file, "out/a.png");
    EXPECT_EQ(c[14].kind, Kind::Dump);
    EXPECT_EQ(c[15].kind, Kind::Size);
    EXPECT_EQ(c[15].width, 900);
    EXPECT_EQ(c[15].height, 700);
    EXPECT_EQ(c[16].kind, Kind::Quit);
    EXPECT_EQ(c[16].line, 19);
}

TEST(ScriptParse, FirstBadLineIsReportedWithItsNumberAndNothingRuns) {
    // Numbers are refused rather than rounded: "frames 2.5" does not become 2. The size limits are
    // tried one step outside each end, with 63 and 8193.
    const std::pair<const char*, const char*> cases[] = {
        {"wait 1\njump 3 4\n", "script:2: unknown command 'jump'"},
        {"\n\n# c\nwait\n", "script:4: usage: wait S"},
        {"wait soon", "script:1: seconds 'soon' is not a number"},
        {"wait -1", "script:1: seconds must not be negative"},
        {"frames 2.5", "script:1: frames '2.5' must be a whole number"},
        {"frames -3", "script:1: frames '-3' must be a whole number"},
        {"press 10", "script:1: usage: press X Y [POINTER]"},
        {"press 10 20 1 2", "script:1: usage: press X Y [POINTER]"},
        {"press ten 20", "script:1: x 'ten' is not a number"},
        {"press 10 inf", "script:1: y 'inf' is not a number"},
        {"press 10 20 -2", "script:1: pointer '-2' must be -1"},
        {"press 10 20 0.5", "script:1: pointer '0.5' must be -1"},
        {"move 1 2 -1", "script:1: seconds must not be negative"},
        {"move 1 2 3 4 5", "script:1: usage: move X Y [S] [POINTER]"},
        {"release 1 2", "script:1: usage: release [POINTER]"},
        {"tap 1 2 3", "script:1: usage: tap X Y"},
        {"key escape", "script:1: only 'key back' is known"},
        {"key", "script:1: only 'key back' is known"},
        {"shot", "script:1: usage: shot FILE"},
        {"dump a b", "script:1: usage: dump FILE"},
        {"pause now", "script:1: usage: pause"},
        {"quit 0", "script:1: usage: quit"},
        {"Wait 1", "script:1: unknown command 'Wait'"},
        {"jump\x1b[2J", "script:1: unknown command 'jump\\x1b[2J'"},
        {"size 900", "script:1: usage: size W H"},
        {"size 900 wide", "script:1: size 'wide' must be a whole number of pixels, 64 to 8192"},
        {"size 63 700", "script:1: size '63' must be a whole number"},
        {"size 900 8193", "script:1: size '8193' must be a whole number"},
        {"size 900.5 700", "script:1: size '900.5' must be a whole number"},
    };
    for (auto [text, expected] : cases) {
        auto r = ParseScript(text);
        EXPECT_FALSE(r.ok()) << text;
        // In the first case "wait 1" is valid and still must not come back, because the line after
        // it is bad.
        EXPECT_TRUE(r.commands.empty()) << text;
        // rfind with position 0 can match only at the very start, so this is a prefix test: the
        // message may go on after the expected text, but nothing may come before it.
        EXPECT_EQ(r.error.rfind(expected, 0), 0u) << text << " -> " << r.error;
    }
}

TEST(ScriptParse, UnreadableFileIsAnError) {
    // /dev/zero has no end, so reading it stops only because of the 16 MiB limit; without one this
    // case would not finish.
    const std::pair<const char*, const char*> cases[] = {
        {"/no/such/script.txt", "script: cannot read /no/such/script.txt: No such file"},
        // A folder opens, but reading it fails: it must not pass as an empty script.
        {"/tmp", "script: cannot read /tmp: Is a directory"},
        // Opens, and its first read fails (nothing is mapped at address 0).
        {"/proc/self/mem", "script: cannot read /proc/self/mem: Input/output error"},
        {"/dev/zero", "script: cannot read /dev/zero: longer than 16 MiB"},
    };
    for (auto [path, expected] : cases) {
        auto r = LoadScript(path);
        EXPECT_FALSE(r.ok()) << path;
        EXPECT_TRUE(r.commands.empty()) << path;
        EXPECT_EQ(r.error.rfind(expected, 0), 0u) << path << " -> " << r.error;
    }
}
