// The browser build has no blocking transfers (no threads to block): remote settings
// come from the build's own file (web/remote-config.json) through the page instead.
#include "platform/HttpFetch.h"

bool HttpFetch::IsHttpAddress(const std::string& source) {
    return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
}

void HttpFetch::GlobalInit() {}

HttpResponse HttpFetch::Get(const std::string& url, long, size_t, const std::atomic<bool>*) {
    HttpResponse r;
    r.error = "no blocking transfers in the browser build (" + url + ")";
    return r;
}
