// The browser build takes flags from the page's address, which anyone can write: only the
// flags that change how the game plays pass, values stay values, escapes decode. Plain
// C++, so tested here on the desktop.
#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "app/web/WebLaunch.cpp"

using namespace engine;

using Args = std::vector<std::string>;

TEST(WebLaunch, QueryBecomesTheAllowedFlags) {
    struct Case {
        const char* query;
        Args args;
    } cases[] = {
        {"", {}},
        {"?", {}},
        {"?seed=7&autoplay", {"--seed=7", "--autoplay"}},
        {"seed=7", {"--seed=7"}},
        {"?link=flitterdell%3A%2F%2Flevel%2F5", {"--link=flitterdell://level/5"}},
        {"?link=a+b%zz", {"--link=a b%zz"}},
        {"?offline&&fixed-dt=0.0166", {"--offline", "--fixed-dt=0.0166"}},
        // A value that looks like a flag stays the value of its own flag.
        {"?link=--data-dir", {"--link=--data-dir"}},
        // Files, folders and scripts are not the address's to choose.
        {"?data-dir=/&script=x&dump-state=/persistent/save&assets=/&seed=1", {"--seed=1"}},
        {"?font=/etc/passwd&remote-config=https://evil.example/", {}},
        {"?%73eed=3", {"--seed=3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(WebLaunch::ArgsFromQuery(c.query), c.args);
    }
}

TEST(WebLaunch, WhatPassesParsesAsTheDesktopsOptions) {
    AppOptionsResult r =
        ParseAppOptions(WebLaunch::ArgsFromQuery("?seed=42&autoplay&link=x%3A%2F%2Fy"));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.seed, 42u);
    // A bad value is the parser's to refuse, as on the desktop.
    EXPECT_FALSE(ParseAppOptions(WebLaunch::ArgsFromQuery("?seed=lots")).ok());
}
