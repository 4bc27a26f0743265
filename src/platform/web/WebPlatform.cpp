/*
 * Links the game to the page around it: small JavaScript functions read the page's query, user
 * agent, safe-area padding and online state, and the WebPlatform functions turn the answers into
 * engine types. Reachability also flows the other way: once FollowReachability has run, the page's
 * online and offline events call fd_online_changed, and both paths go through SetReachable and its
 * shared forcedOffline flag.
 */
#include "platform/web/WebPlatform.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

using namespace engine;

// clang-format off
EM_JS(char*, fd_page_query, (), {
    const q = location.search || "";
    const n = lengthBytesUTF8(q) + 1;
    const p = _malloc(n);
    stringToUTF8(q, p, n);
    return p;
});
EM_JS(int, fd_page_platform, (), {
    const ua = navigator.userAgent || "";
    if (/Android/i.test(ua)) return 1;
    if (/iPhone|iPad|iPod/i.test(ua)) return 2;
    return 0;
});
// Reads the computed padding of the "safe-area" element; a missing element or unreadable padding
// gives 0. The shift by 3 turns a byte address into an index of 8-byte doubles, so `out` needs
// room for four of them.
EM_JS(void, fd_safe_insets, (double* out), {
    const probe = document.getElementById("safe-area");
    const s = probe ? getComputedStyle(probe) : null;
    const px = function (v) { const n = parseFloat(v); return isFinite(n) ? n : 0; };
    HEAPF64[(out >> 3) + 0] = s ? px(s.paddingLeft) : 0;
    HEAPF64[(out >> 3) + 1] = s ? px(s.paddingTop) : 0;
    HEAPF64[(out >> 3) + 2] = s ? px(s.paddingRight) : 0;
    HEAPF64[(out >> 3) + 3] = s ? px(s.paddingBottom) : 0;
});
EM_JS(int, fd_open_url, (const char* url), {
    const u = UTF8ToString(url);
    if (!/^https?:/i.test(u)) return 0;  // no javascript: or data: links from the game
    return window.open(u, "_blank", "noopener") ? 1 : 0;
});
EM_JS(int, fd_online, (), {
    return navigator.onLine === false ? 0 : 1;
});
EM_JS(void, fd_follow_online, (), {
    const tell = function () { Module._fd_online_changed(navigator.onLine === false ? 0 : 1); };
    window.addEventListener("online", tell);
    window.addEventListener("offline", tell);
});
EM_JS(void, fd_started, (), {
    if (Module.fdStarted) Module.fdStarted();
});
EM_JS(void, fd_show_fatal, (const char* text), {
    if (Module.fdFatal) Module.fdFatal(UTF8ToString(text));
});
// clang-format on

namespace {
bool forcedOffline = false;
void SetReachable(bool online) {
    Application::SetInternetReachability(online && !forcedOffline
                                             ? NetworkReachability::ReachableViaLocalAreaNetwork
                                             : NetworkReachability::NotReachable);
}
}  // namespace

// The page's listeners reach this as Module._fd_online_changed; no C++ code calls it, so without
// EMSCRIPTEN_KEEPALIVE the linker could drop it.
extern "C" EMSCRIPTEN_KEEPALIVE void fd_online_changed(int online) {
    SetReachable(online != 0);
}

// fd_page_query allocates its answer with _malloc, so it is copied and then freed here.
std::string WebPlatform::PageQuery() {
    char* q = fd_page_query();
    std::string out = q ? q : "";
    std::free(q);
    return out;
}

RuntimePlatform WebPlatform::Platform() {
    switch (fd_page_platform()) {
        case 1:
            return RuntimePlatform::Android;
        case 2:
            return RuntimePlatform::IPhonePlayer;
        default:
            return RuntimePlatform::LinuxPlayer;
    }
}

Rect WebPlatform::SafeArea(int pixelWidth, int pixelHeight, float density) {
    double in[4] = {};  // left, top, right, bottom in CSS pixels
    fd_safe_insets(in);
    float l = static_cast<float>(in[0] * density), t = static_cast<float>(in[1] * density);
    float r = static_cast<float>(in[2] * density), b = static_cast<float>(in[3] * density);
    // With the origin at the bottom, the bottom inset becomes y and the top one only shortens the
    // height. At density 3, insets of 47 above and 34 below in a buffer 2532 high give y 102 and
    // height 2532 - 141 - 102 = 2289.
    return {l, b, std::max(0.f, pixelWidth - l - r), std::max(0.f, pixelHeight - t - b)};
}

bool WebPlatform::OpenUrl(const std::string& url) {
    return fd_open_url(url.c_str()) != 0;
}

void WebPlatform::FollowReachability(bool offline) {
    // Set before SetReachable, which reads it. A later call can change the flag, but the listeners
    // are added just once.
    forcedOffline = offline;
    SetReachable(fd_online() != 0);
    static bool following = false;
    if (!following) fd_follow_online();
    following = true;
}

void WebPlatform::Started() {
    fd_started();
}

void WebPlatform::ShowFatal(const std::string& message) {
    fd_show_fatal(message.c_str());
}
