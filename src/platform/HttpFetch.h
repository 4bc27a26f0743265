#pragma once
#include <cstddef>
#include <string>

// A blocking HTTP(S) GET through libcurl. Call it from a worker thread.
struct HttpResponse {
    bool ok = false;  // a 2xx answer that arrived whole
    long status = 0;
    std::string body;
    std::string error;
};

class HttpFetch {
  public:
    static bool IsHttpAddress(const std::string& source);
    // Only http and https are followed, redirects included; the body is capped at maxBytes.
    static HttpResponse Get(const std::string& url, long timeoutMs, size_t maxBytes);
    // Once, on the main thread, before the first worker starts.
    static void GlobalInit();
};
