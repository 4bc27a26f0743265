/*
 * Checks that a log message cannot break out of its line or send control sequences to a terminal.
 * Escaping happens before the sink is called, so the sink tests compare the escaped text directly,
 * and the last test reads the finished lines from stderr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"

using namespace engine;

namespace {

struct Captured {
    LogType type;
    std::string msg;
};

class DebugLogTest : public ::testing::Test {
  protected:
    void TearDown() override { Debug::SetSink(nullptr); }
    // Returns whatever the sink received for one error. The sink refers to the local vector, so it
    // is removed before returning.
    std::vector<Captured> Capture(const std::string& msg) {
        std::vector<Captured> seen;
        Debug::SetSink([&](LogType t, const std::string& m) { seen.push_back({t, m}); });
        Debug::LogError(msg);
        Debug::SetSink(nullptr);
        return seen;
    }
};

}  // namespace

TEST_F(DebugLogTest, ControlCharactersInAMessageAreWrittenAsEscapes) {
    const std::pair<std::string, std::string> cases[] = {
        {"link a\n[error] forged", "link a\\n[error] forged"},
        {"a\r\nb", "a\\r\\nb"},
        {"tab\there", "tab\\there"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7f", "del\\x7f"},
        {"\x01\x1f", "\\x01\\x1f"},
        // C1 controls in UTF-8 (U+009B is a one-byte CSI on some terminals).
        {"\xc2\x9b"
         "31m \xc2\x85",
         "\\u009b31m \\u0085"},
    };
    for (const auto& [raw, logged] : cases) {
        auto seen = Capture(raw);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].msg, logged);
        EXPECT_EQ(seen[0].type, LogType::Error);
    }
}

TEST_F(DebugLogTest, PrintableTextAndUtf8AreKeptAsTheyAre) {
    // Backslashes are not doubled, so a typed \n and an escaped newline look alike in the log.
    // U+00A0 is the first code point past the C1 range, and a lone c2 lead byte passes through
    // unchanged.
    for (std::string clean :
         {"plain", "C:\\saves\\n.dat", "caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x99\x82",
          "\xc2\xa0non-breaking", "\xc2", "x\xc2"}) {
        auto seen = Capture(clean);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].msg, clean);
    }
}

TEST_F(DebugLogTest, EachMessageIsOneLineOnStderr) {
    ::testing::internal::CaptureStderr();
    Debug::LogError("Received dynamic link x?type=ads\n[error] forged\r");
    Debug::LogWarning("second");
    std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out,
              "[error] Received dynamic link x?type=ads\\n[error] forged\\r\n"
              "[warn] second\n");
}
