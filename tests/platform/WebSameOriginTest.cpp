// The browser build's remote settings follow only addresses of the page's own site. The
// check is plain C++, so it is tested here on the desktop.
#include <gtest/gtest.h>

#include "platform/web/SameOrigin.cpp"

TEST(WebSameOrigin, OnlyTheSitesOwnAddressesPass) {
    const std::string origin = "https://play.example.org";
    struct Case {
        const char* address;
        bool allowed;
    } cases[] = {
        {"remote-config.json", true},
        {"config/remote.json", true},
        {"/remote-config.json?v=2", true},
        {"./a:b.json", true},
        {"https://play.example.org/remote-config.json", true},
        {"https://play.example.org?x=1", true},
        {"", false},
        {"javascript:alert(1)", false},
        {"data:application/json,{}", false},
        {"//evil.example/remote-config.json", false},
        {"https://evil.example/remote-config.json", false},
        {"https://play.example.org.evil.example/x.json", false},
        {"https://play.example.org:8443/x.json", false},
        {"http://play.example.org/x.json", false},
        {"https://play.example.org", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(IsSameOriginAddress(c.address, origin), c.allowed);
    }
    // A page without an origin (opened from a file) allows relative addresses only.
    EXPECT_TRUE(IsSameOriginAddress("remote-config.json", ""));
    EXPECT_FALSE(IsSameOriginAddress("https://play.example.org/x.json", ""));
}
