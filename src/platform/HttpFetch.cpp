/*
 * Fetches a URL with libcurl and turns each way it can end into an HttpResponse. Get sets up the
 * transfer, Perform drives it while watching the cancel flag, and OnData collects the body up to
 * the cap. The outcome is then sorted into one error text or ok.
 */
#include "platform/HttpFetch.h"

#include <curl/curl.h>

#include <mutex>

namespace {
// How long one wait for network activity lasts before the cancel flag is looked at again.
constexpr int kPollMs = 20;

// Lives on Get's stack for the length of the transfer and writes straight into the response body.
struct Sink {
    std::string* body;
    size_t maxBytes;
    bool overflow = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    // A chunk that would pass the cap is dropped whole. With maxBytes 100 and 90 bytes held, 10
    // more still fit, while 20 more set `overflow` and end the transfer.
    if (sink->body->size() + n > sink->maxBytes) {
        sink->overflow = true;
        return 0;  // stops the transfer
    }
    sink->body->append(data, n);
    return n;
}

bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

// The short reason first, curl's own words after it.
std::string Reason(CURLcode code, const char* detail, long timeoutMs) {
    std::string why;
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            why = "timed out after " + std::to_string(timeoutMs) + " ms";
            break;
        case CURLE_COULDNT_CONNECT:
            why = "connection refused or unreachable";
            break;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            why = "unknown host";
            break;
        default:
            why = curl_easy_strerror(code);
            break;
    }
    // The detail buffer may be empty, and then no brackets are added.
    if (detail && *detail) why += std::string(" (") + detail + ")";
    return why;
}

// Runs the transfer on a multi handle so that a stalled server never keeps us from
// seeing the cancel flag.
CURLcode Perform(CURL* curl, const std::atomic<bool>* cancel, bool& cancelled) {
    CURLM* multi = curl_multi_init();
    if (!multi) return CURLE_OUT_OF_MEMORY;
    CURLcode result = CURLE_OK;
    curl_multi_add_handle(multi, curl);
    for (int running = 1;;) {
        if (Cancelled(cancel)) {
            // The result stays CURLE_OK on this path, so the caller must look at `cancelled`
            // before the code.
            cancelled = true;
            break;
        }
        if (CURLMcode mc = curl_multi_perform(multi, &running); mc != CURLM_OK) {
            result = CURLE_RECV_ERROR;
            break;
        }
        if (!running) {
            int queued = 0;
            // curl_multi_perform reports only trouble with the multi handle itself. How the
            // transfer ended comes from its DONE message, so without this loop a refused
            // connection would look like success.
            while (CURLMsg* m = curl_multi_info_read(multi, &queued))
                if (m->msg == CURLMSG_DONE) result = m->data.result;
            break;
        }
        // Returns early when the network has something, so the short wait delays only the look at
        // the cancel flag.
        curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
    // The easy handle must leave the multi handle before either is cleaned up. The caller still
    // reads the status from it and frees it.
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return result;
}
}  // namespace

bool HttpFetch::IsHttpAddress(const std::string& source) {
    return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
}

void HttpFetch::GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse HttpFetch::Get(const std::string& url, long timeoutMs, size_t maxBytes,
                            const std::atomic<bool>* cancel) {
    // Does nothing if the start-up call was already made.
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
    // Keeps curl from using signals for its timeouts, which does not go with running on worker
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    bool cancelled = false;
    CURLcode code = Perform(curl, cancel, cancelled);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(curl);
    // The order matters: a cancel leaves the code at CURLE_OK, and an overflow shows up in curl as
    // a write error, so both are told apart before the code is read. The body may hold partial
    // data whenever `ok` is false.
    if (cancelled) {
        r.error = "cancelled";
    } else if (sink.overflow) {
        r.error = "answer larger than " + std::to_string(maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        r.error = Reason(code, errbuf, timeoutMs);
    } else if (r.status < 200 || r.status >= 300) {
        r.error = "HTTP status " + std::to_string(r.status);
    } else {
        r.ok = true;
    }
    return r;
}
