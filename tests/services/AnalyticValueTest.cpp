/*
 * Fixes how parameter values turn into the text sent to the service, and how AnalyticParams
 * orders, replaces and finds its keys.
 */
#include <gtest/gtest.h>

#include "services/AnalyticParams.h"

TEST(AnalyticValue, SentAsTheServiceTextOfEachKind) {
    struct Case {
        AnalyticValue value;
        const char* text;
    };
    // "Revive" also guards the choice of constructor: C++ prefers turning a const char* into bool
    // over building a std::string, which would give "True".
    const Case cases[] = {
        {0, "0"},
        {-1250, "-1250"},
        {true, "True"},
        {false, "False"},
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {3.14159265f, "3.141593"},  // seven significant digits at most
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-2.0f, "-2"},
        {"Revive", "Revive"},
        {std::string(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToText(), c.text);
}

TEST(AnalyticParams, KeepFirstSetOrderAndReplaceInPlace) {
    AnalyticParams p;
    p.Set("b", 1);
    p.Set("a", "x");
    p.Set("b", true);
    p.Set("c", AnalyticValue());
    std::vector<std::string> keys;
    for (const auto& [k, v] : p) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "c"}));
    // Find returns a pointer, so an absent value under a known key differs from an unknown key,
    // which gives null.
    EXPECT_EQ(p.Find("b")->ToText(), "True");
    EXPECT_TRUE(p.Find("c")->isAbsent());
    EXPECT_EQ(p.Find("zz"), nullptr);
}
