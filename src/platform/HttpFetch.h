#pragma once
#include <atomic>
#include <cstddef>
#include <string>

// A blocking HTTP(S) GET through libcurl. Call it from a worker thread.
struct HttpResponse {
    bool ok = false;  // a 2xx answer that arrived whole
    long status = 0;
    std::string body;
    std::string error;  // why not: the status, a timeout, a refused connection, ...
};

class HttpFetch {
  public:
    static bool IsHttpAddress(const std::string& source);
    // Only http and https are followed, redirects included; the body is capped at maxBytes.
    // Setting *cancel from another thread ends the transfer within a few hundredths of a
    // second, however slowly the server answers.
    static HttpResponse Get(const std::string& url, long timeoutMs, size_t maxBytes,
                            const std::atomic<bool>* cancel = nullptr);
    // Once, on the main thread, before the first worker starts.
    static void GlobalInit();
};
