#pragma once
#include <string>

// Whether an address stays on the page's own site: a relative path, or an absolute
// address under pageOrigin ("https://example.org"). Anything with a scheme of its own
// ("javascript:", "data:", another host, "//host/...") does not.
bool IsSameOriginAddress(const std::string& address, const std::string& pageOrigin);
