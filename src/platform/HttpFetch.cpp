#include "platform/HttpFetch.h"

#include <curl/curl.h>

#include <mutex>

namespace {
struct Sink {
    std::string* body;
    size_t maxBytes;
    bool overflow = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    if (sink->body->size() + n > sink->maxBytes) {
        sink->overflow = true;
        return 0;  // stops the transfer
    }
    sink->body->append(data, n);
    return n;
}
}  // namespace

bool HttpFetch::IsHttpAddress(const std::string& source) {
    return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
}

void HttpFetch::GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse HttpFetch::Get(const std::string& url, long timeoutMs, size_t maxBytes) {
    GlobalInit();
    HttpResponse r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "cannot start an HTTP request";
        return r;
    }
    Sink sink{&r.body, maxBytes};
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(curl);
    if (sink.overflow) {
        r.error = "answer larger than " + std::to_string(maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        r.error = errbuf[0] ? errbuf : curl_easy_strerror(code);
    } else if (r.status < 200 || r.status >= 300) {
        r.error = "HTTP status " + std::to_string(r.status);
    } else {
        r.ok = true;
    }
    return r;
}
